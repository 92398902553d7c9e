/*
 * Holds the character still after a release until the puff is inactive, the button is ready and
 * settleSteps have passed.
 */
#include "app/autoplay/phases/BlowPhase.h"

#include "app/autoplay/Autoplayer.h"

namespace wl::app {

Next BlowPhase::Decide(Autoplayer& a) {
  const AutoplayTuning::Blow& t = a.t_.blow;
  a.SetSpeed(0);
  const bool puffGone = !a.air_ || !a.air_->activeSelf();
  const uint64_t since = a.step() - a.blowReleasedStep_;
  // giveUpSteps ends the wait even if the puff or the button never comes back.
  if ((puffGone && a.blowReady() && since >= static_cast<uint64_t>(t.settleSteps)) ||
      since > static_cast<uint64_t>(t.giveUpSteps))
    return {PhaseId::Walking};
  return {PhaseId::Blowing};
}

}  // namespace wl::app
