#include "app/autoplay/phases/ChargePhase.h"

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Trace.h"

namespace wl::app {

Next ChargePhase::Decide(Autoplayer& a) {
  const AutoplayTuning& t = a.t_;
  a.SetSpeed(0);
  const float fill = a.bar();
  float gap = 0;
  Span coming;
  if (a.ComingAhead(&gap, &coming) && gap < t.evilCat.letGoAt) {
    AUTOPLAY_TRACE(a.engine(), "something %.2f ahead comes while charging: let go", gap);
    a.ReleaseBlow();
    return {PhaseId::Blowing};
  }
  if (a.step() - a.blowPressedStep_ >= static_cast<uint64_t>(t.charge.noBreathSteps) && fill <= 0) {
    // The press did not start a breath (the character had just left the ground).
    a.ReleaseBlow();
    return {PhaseId::Blowing};
  }
  // The puff that a release at each coming step would show, the bar
  // filling on meanwhile.
  const bool full = fill >= a.FullFill() - 1e-4f;
  const Autoplayer::Box now = a.PuffAt(a.charPos_.x, fill);
  bool insideNow = false, leavesSoon = false, comesLater = false;
  float f = fill;
  for (int j = 0; j < static_cast<int>(a.plane_.path().size()); ++j) {
    const Autoplayer::Box puff = a.PuffAt(a.charPos_.x, f);
    const bool in = a.Inside(puff, a.plane_.path()[j], t.charge.insideMargin);
    if (j <= t.charge.nowSteps) insideNow = insideNow || in;
    else if (j <= t.charge.leavesSoonSteps && insideNow && !in) leavesSoon = true;
    if (a.Inside(puff, a.plane_.path()[j], 0.0f)) comesLater = true;
    if (j > t.charge.leavesSoonSteps && comesLater) break;
    if (f < 1) f += a.traits_.fillPerStep;
  }
  const bool sinkingOut = !a.plane_.path().empty() && a.plane_.path()[0].y < now.center.y;
  if (insideNow && (full || leavesSoon || sinkingOut)) {
    AUTOPLAY_TRACE(a.engine(), "blow with the bar at %.3f: plane (%.2f, %.2f), puff (%.2f, %.2f)", fill,
                   a.plane_.position().x, a.plane_.position().y, now.center.x, now.center.y);
    a.ReleaseBlow();
    return {PhaseId::Blowing};
  }
  if (!comesLater) {
    // The wind has changed: the plane will not come through the puff from
    // here. Let the breath go and find the plane again.
    AUTOPLAY_TRACE(a.engine(), "the plane (%.2f, %.2f) will miss the puff: let go", a.plane_.position().x, a.plane_.position().y);
    a.ReleaseBlow();
    return {PhaseId::Blowing};
  }
  return {PhaseId::Charging};
}

}  // namespace wl::app
