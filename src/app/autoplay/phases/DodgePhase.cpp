/*
 * Walks the character out of a closed stretch of ground and returns to Walking once its full width
 * is clear and no crossing is under way.
 */
#include "app/autoplay/phases/DodgePhase.h"

#include <cmath>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Trace.h"

namespace wl::app {

bool DodgePhase::Needed(const Autoplayer& a) {
  Span shut;
  return a.ClosedAround(a.charPos_.x - a.halfWidth_, a.charPos_.x + a.halfWidth_, &shut);
}

Next DodgePhase::Decide(Autoplayer& a) {
  Span shut;
  const float keep = a.halfWidth_ + a.t_.airborne.keepOut;
  if (!a.ClosedAround(a.charPos_.x - a.halfWidth_, a.charPos_.x + a.halfWidth_, &shut)) {
    // The ground is open but a crossing is still on: aim at the current spot and stay in this
    // phase until it ends.
    if (a.crossing_) {
      a.WalkTo(a.charPos_.x, a.topSpeed());
      return {PhaseId::Dodging};
    }
    return {PhaseId::Walking, true};
  }
  // The nearer side, unless it lies in a hole or behind what is never crossed again.
  const float before = a.SafeStand(shut.left - keep, false);
  const float after = a.SafeStand(shut.right + keep, true);
  const bool beforeOk = before <= shut.left - keep + 1e-4f && before >= a.NotBefore();
  const bool afterOk = after >= shut.right + keep - 1e-4f;
  // With shut 4 to 6 and keep 0.5 the stands are 3.5 and 6.5; from x 4.8 the first is nearer. The
  // swaps below happen only towards a usable side, so if neither is usable the nearer stays.
  float target = std::abs(before - a.charPos_.x) <= std::abs(after - a.charPos_.x) ? before : after;
  if (target == before && !beforeOk && afterOk) target = after;
  if (target == after && !afterOk && beforeOk) target = before;
  a.WalkTo(target, a.topSpeed());
  return {PhaseId::Dodging};
}

}  // namespace wl::app
