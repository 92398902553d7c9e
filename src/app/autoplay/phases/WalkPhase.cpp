#include "app/autoplay/phases/WalkPhase.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Trace.h"
#include "game/player/PlayerController.h"

namespace wl::app {

Next WalkPhase::Decide(Autoplayer& a) {
  // Where will the plane come down to mouth height?
  if (!a.plane_.seen()) {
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
  // (Not while it lies at rest, held or caught: it goes nowhere until a puff lifts it.)
  Vec2 cat;
  const bool mercy = a.PlaneInMercy(&cat);
  if (a.plane_.moving() && !mercy && (landing < 0 || landing * dt > runTime * t.finish.safety + t.finish.spare) &&
      !a.PlaneHazardAhead()) {
    AUTOPLAY_TRACE(a.engine(), "run for the finish from x %.2f: plane (%.2f, %.2f) lands in %.1f s, the run takes %.1f s",
                   a.charPos_.x, a.plane_.position().x, a.plane_.position().y, landing * dt, runTime);
    a.WalkTo(target, top);
    return {PhaseId::Finishing};
  }

  // What goes for good once left far enough behind is outrun before the plane is met again.
  float beyond = 0;
  const bool outrun = a.OutrunAhead(&beyond);
  if (outrun && !a.outrunning_) AUTOPLAY_TRACE(a.engine(), "outrun to x %.2f from x %.2f", beyond, a.charPos_.x);
  a.outrunning_ = outrun;
  if (outrun) {
    a.WalkTo(beyond, top);
    return {PhaseId::Walking};
  }

  // What comes for a character that stands still is passed before it
  // stands still for a breath.
  float gap = 0;
  Span coming;
  if (a.ComingAhead(&gap, &coming) && gap < a.StepsToFill(a.FullFill()) * dt + t.evilCat.passBeforeBreath) {
    const float past = coming.right + a.halfWidth_ + t.evilCat.passBy;
    // The way past it closed for now (a beam on its way down beyond it, say):
    // out of its reach, backing off as it comes, until the way opens.
    if (gap < t.evilCat.letGoAt && a.Reachable(past) < past - t.stopWithin) {
      const float back = a.SafeStand(a.charPos_.x - (t.evilCat.letGoAt - gap) - t.evilCat.passBy, false);
      if (back >= a.NotBefore() && back < a.charPos_.x) {
        AUTOPLAY_TRACE(a.engine(), "the way past what comes at x %.2f is closed: back to x %.2f", coming.left, back);
        a.WalkTo(back, top);
        return {PhaseId::Walking};
      }
    }
    a.WalkTo(past, top);
    return {PhaseId::Walking};
  }

  // A cat rises with the lost plane and lets it go where it is, at rest, on
  // a wind of 1: no puff helps meanwhile, so the character waits by the cat
  // (`mercyAhead` past it), where the plane will come down.
  if (mercy) {
    a.WalkTo(a.SafeStand(std::max(a.NotBefore(), cat.x + t.airborne.mercyAhead)), top);
    return {PhaseId::Walking};
  }

  const Autoplayer::Meeting m = a.PlanMeeting();
  a.standX_ = a.Reachable(m.stand);
  // Not over the line while the plane, which then flies on by itself, has a snare before it.
  if (a.PlaneHazardAhead()) a.standX_ = std::min(a.standX_, a.finishX_ - t.airborne.shortOfFinish);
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
    AUTOPLAY_TRACE(a.engine(), "breathe in at x %.2f for a bar of %.2f; plane (%.2f, %.2f) v (%.2f, %.2f), wind %.2f, met in %d steps",
                   a.charPos_.x, m.fill, a.plane_.position().x, a.plane_.position().y, a.plane_.velocity().x, a.plane_.velocity().y,
                   a.plane_.wind(), m.found ? m.step : -1);
    a.PressBlow();
    if (a.blowHeld_) return {PhaseId::Charging};
  }
  return {PhaseId::Walking};
}

}  // namespace wl::app
