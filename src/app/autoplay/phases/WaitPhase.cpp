#include "app/autoplay/phases/WaitPhase.h"

#include "app/autoplay/Autoplayer.h"

namespace wl::app {

Next WaitPhase::Decide(Autoplayer& a) {
  // The countdown: the buttons come on at its go signal.
  if (!a.blowReady() || !a.plane_.seen()) return {PhaseId::Waiting};
  return {PhaseId::Walking, true};
}

}  // namespace wl::app
