#include "app/autoplay/phases/WaitPhase.h"

#include <cmath>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Trace.h"
#include "game/player/PlayerController.h"

namespace wl::app {

namespace {
// Steps at rest off the ground before it counts as lying on a rim rather than
// at the top of a bounce.
constexpr uint64_t kRestingSteps = 5;
}  // namespace

Next WaitPhase::Decide(Autoplayer& a) {
  const PlayerController& c = *a.character_;
  if (a.blowReady() && a.plane_.seen()) {
    if (offRim_) a.SetSpeed(0);
    offRim_ = false;
    return {PhaseId::Walking, true};
  }
  // Held by the countdown, on the ground, or thrown: only waiting helps.
  if (c.onForcedIdleState || c.onGround || !c.canMove || !a.seen_) {
    stillSince_ = a.step();
    if (offRim_) a.SetSpeed(0);
    offRim_ = false;
    return {PhaseId::Waiting};
  }
  if (std::abs(a.charVel_.y) >= a.t_.standingStill) stillSince_ = a.step();
  if (!offRim_ && a.step() < stillSince_ + kRestingSteps) return {PhaseId::Waiting};
  const float x = a.charPos_.x;
  float to = a.SafeStand(x);
  if (to == x) to = x + 1;  // on nothing it knows of: on along the course
  if (!offRim_) AUTOPLAY_TRACE(a.engine(), "resting off the ground at x %.2f: walk off to x %.2f", x, to);
  offRim_ = true;
  a.SetSpeed(Clamp((to - x) * a.t_.approachGain, -a.traits_.maxSpeed, a.traits_.maxSpeed));
  return {PhaseId::Waiting};
}

}  // namespace wl::app
