#include "app/autoplay/phases/FinishPhase.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Trace.h"

namespace wl::app {

Next FinishPhase::Decide(Autoplayer& a) {
  const float target = a.finishX_ + a.t_.finish.beyond;
  // Back to keeping the plane up if it comes down sooner than foreseen.
  const int landing = a.StepsUntilPlaneLands();
  const float runTime = (target - a.charPos_.x) / a.topSpeed();
  if (a.plane_.seen() && landing >= 0 && landing * a.stepSeconds() < runTime) {
    AUTOPLAY_TRACE(a.engine(), "the plane comes down before the finish: back to it");
    return {PhaseId::Walking, true};
  }
  a.WalkTo(target, a.topSpeed());
  return {PhaseId::Finishing};
}

}  // namespace wl::app
