// The phases of the built-in player's play (see Phase.h).
#include <cmath>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Phase.h"
#include "app/autoplay/Trace.h"
#include "engine/UI.h"
#include "game/player/PlayerController.h"

namespace wl::app {

Next WaitPhase::Decide(Autoplayer& a) {
  // The countdown: the buttons come on at its go signal.
  if (!a.blowReady() || !a.planeSeen_) return {PhaseId::Waiting};
  return {PhaseId::Walking, true};
}

Next WalkPhase::Decide(Autoplayer& a) {
  // Where will the plane come down to mouth height?
  if (!a.planeSeen_) {
    a.SetSpeed(0);
    return {PhaseId::Walking};
  }
  const AutoplayTuning& t = a.t_;
  const float dt = a.stepSeconds();
  const float top = a.topSpeed();
  const float target = a.finishX_ + t.finish.beyond;

  // The run for the finish: once the plane will stay up for the rest of the way.
  const int landing = a.StepsUntilPlaneLands();
  int holesLeft = 0;
  for (const Span& h : a.holes_)
    if (h.right > a.charPos_.x && h.left < a.finishX_) ++holesLeft;
  const float runTime = (target - a.charPos_.x) / top + t.finish.perHole * holesLeft + t.finish.extra;
  if (landing < 0 || landing * dt > runTime * t.finish.safety + t.finish.spare) {
    AUTOPLAY_TRACE(a.engine(), "run for the finish from x %.2f: plane (%.2f, %.2f) lands in %.1f s, the run takes %.1f s",
                   a.charPos_.x, a.planePos_.x, a.planePos_.y, landing * dt, runTime);
    a.WalkTo(target, top);
    return {PhaseId::Finishing};
  }

  // What comes for a character that stands still is passed before it
  // stands still for a breath.
  float gap = 0;
  Span coming;
  if (a.ComingAhead(&gap, &coming) && gap < a.StepsToFill(a.FullFill()) * dt + t.evilCat.passBeforeBreath) {
    a.WalkTo(coming.right + a.halfWidth_ + t.evilCat.passBy, top);
    return {PhaseId::Walking};
  }

  const Autoplayer::Meeting m = a.PlanMeeting();
  a.standX_ = m.stand;
  const bool there =
      std::abs(a.charPos_.x - a.standX_) < t.standTolerance && a.character_->onGround && !a.crossing_;
  if (!there) {
    a.WalkTo(a.standX_, top);
    return {PhaseId::Walking};
  }
  a.SetSpeed(0);
  const int needed = a.StepsToFill(m.fill) - a.StepsToFill(a.bar());
  const bool time = !m.found || m.step <= needed + t.meet.spareSteps;
  if (a.blowReady() && time && a.jumpHeld_ == 0) {
    AUTOPLAY_TRACE(a.engine(), "breathe in at x %.2f for a bar of %.2f; plane (%.2f, %.2f) v (%.2f, %.2f), met in %d steps",
                   a.charPos_.x, m.fill, a.planePos_.x, a.planePos_.y, a.planeVel_.x, a.planeVel_.y,
                   m.found ? m.step : -1);
    a.PressBlow();
    if (a.blowHeld_) return {PhaseId::Charging};
  }
  return {PhaseId::Walking};
}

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
  for (int j = 0; j < static_cast<int>(a.path_.size()); ++j) {
    const Autoplayer::Box puff = a.PuffAt(a.charPos_.x, f);
    const bool in = a.Inside(puff, a.path_[j], t.charge.insideMargin);
    if (j <= t.charge.nowSteps) insideNow = insideNow || in;
    else if (j <= t.charge.leavesSoonSteps && insideNow && !in) leavesSoon = true;
    if (a.Inside(puff, a.path_[j], 0.0f)) comesLater = true;
    if (j > t.charge.leavesSoonSteps && comesLater) break;
    if (f < 1) f += a.spec_.fillPerStep;
  }
  const bool sinkingOut = !a.path_.empty() && a.path_[0].y < now.center.y;
  if (insideNow && (full || leavesSoon || sinkingOut)) {
    AUTOPLAY_TRACE(a.engine(), "blow with the bar at %.3f: plane (%.2f, %.2f), puff (%.2f, %.2f)", fill,
                   a.planePos_.x, a.planePos_.y, now.center.x, now.center.y);
    a.ReleaseBlow();
    return {PhaseId::Blowing};
  }
  if (!comesLater) {
    // The wind has changed: the plane will not come through the puff from
    // here. Let the breath go and find the plane again.
    AUTOPLAY_TRACE(a.engine(), "the plane (%.2f, %.2f) will miss the puff: let go", a.planePos_.x, a.planePos_.y);
    a.ReleaseBlow();
    return {PhaseId::Blowing};
  }
  return {PhaseId::Charging};
}

Next BlowPhase::Decide(Autoplayer& a) {
  const AutoplayTuning::Blow& t = a.t_.blow;
  a.SetSpeed(0);
  const bool puffGone = !a.air_ || !a.air_->activeSelf();
  const uint64_t since = a.step() - a.blowReleasedStep_;
  if ((puffGone && a.blowReady() && since >= static_cast<uint64_t>(t.settleSteps)) ||
      since > static_cast<uint64_t>(t.giveUpSteps))
    return {PhaseId::Walking};
  return {PhaseId::Blowing};
}

Next FinishPhase::Decide(Autoplayer& a) {
  const float target = a.finishX_ + a.t_.finish.beyond;
  // Back to keeping the plane up if it comes down sooner than foreseen.
  const int landing = a.StepsUntilPlaneLands();
  const float runTime = (target - a.charPos_.x) / a.topSpeed();
  if (a.planeSeen_ && landing >= 0 && landing * a.stepSeconds() < runTime) {
    AUTOPLAY_TRACE(a.engine(), "the plane comes down before the finish: back to it");
    return {PhaseId::Walking, true};
  }
  a.WalkTo(target, a.topSpeed());
  return {PhaseId::Finishing};
}

}  // namespace wl::app
