#include "app/autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/autoplay/PlayWatcher.h"
#include "engine/Ads.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "game/hazards/airborne/CatsController.h"
#include "game/player/HUDCanvasController.h"
#include "game/player/PitController.h"
#include "game/player/PlayerController.h"
#include "game/progress/GemController.h"

namespace wl::app {

namespace {

// How the character falls (its bodies fall at four times gravity); what a
// player learns from the first few jumps.
constexpr float kCharacterGravity = 9.81f * 4;
// The puff grows with the charge by this much per unit of the bar.
constexpr float kPuffGrowth = 1.3f;
// The finish line and a little beyond, so the character stands past it.
constexpr float kFinishX = 300;
constexpr float kFinishTarget = 300.6f;
// How far ahead the plane's path is worked out, in steps.
constexpr int kHorizon = 1500;
// Closer than this to its spot the character stands still.
constexpr float kStandTolerance = 0.12f;
// A hole's rim: standing this far from it the feet are safely on the ground.
constexpr float kRimMargin = 0.15f;

float Sign(float v) { return v < 0 ? -1.f : 1.f; }

// WINDLOFT_AUTOPLAY_TRACE=1 prints what the player decides, for tuning it.
const bool kTrace = std::getenv("WINDLOFT_AUTOPLAY_TRACE") != nullptr;
#define TRACE(...) \
  do { \
    if (kTrace) { \
      std::fprintf(stderr, "[%6.2f] ", engine().time().time); \
      std::fprintf(stderr, __VA_ARGS__); \
      std::fprintf(stderr, "\n"); \
    } \
  } while (0)

// "Root/Child/Button": the path through which the UI presses an object.
std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace

Autoplayer::Autoplayer(Engine& e)
    : Subsystem(e), input_(e.Get<Input>()), ui_(e.Get<UI>()), videos_(e.Get<RewardedVideos>()) {}

Autoplayer::CharacterSpec Autoplayer::SpecFor(const std::string& name) {
  CharacterSpec s;
  const float dt = 0.02f;
  if (name == "ApeMan") {
    s.jumpSpeed = 900 * dt;
  } else if (name == "YellowHatBoy") {
    s.maxSpeed = 7;
    s.sensitivity = 60;
    s.fillPerStep = 0.006f;
  } else if (name == "WhiteNurse") {
    s.maxSpeed = 3.5f;
  } else if (name == "ColoredEgg") {
    s.jumpSpeed = 650 * 0.8f * dt;
    s.jumpsInAir = true;
  }
  return s;
}

void Autoplayer::SceneUnloading() { Forget(); }

void Autoplayer::Forget() {
  characterObject_.Reset();
  character_.Reset();
  plane_.Reset();
  air_.Reset();
  powerBar_.Reset();
  holes_.clear();
  evilCats_.clear();
  seen_ = planeSeen_ = planeMoving_ = standKnown_ = false;
  sn_ = sv_ = sv2_ = sw_ = svw_ = 0;
  model_ = {};
  path_.clear();
  pathKnown_ = false;
  phase_ = Phase::Waiting;
  jumpHeld_ = 0;
  blowHeld_ = false;
  crossing_ = false;
}

// ---- Looking ----------------------------------------------------------------------

bool Autoplayer::Acquire() {
  Engine& e = engine();
  if (character_ && characterObject_ && characterObject_->activeInHierarchy()) return true;
  PlayerController* pc = PlayWatcher::FindCharacter(e);
  if (!pc) return false;
  Forget();
  character_.Reset(pc);
  characterObject_.Reset(&pc->gameObject());
  spec_ = SpecFor(PlayWatcher::CharacterName(e, *pc));
  if (auto* box = characterObject_->GetComponent<BoxCollider>())
    halfWidth_ = box->size().x * 0.5f * std::abs(characterObject_->transform().lossyScale().x);
  air_ = pc->air;
  if (air_) {
    puffOffset_ = air_->transform().localPosition();
    if (auto* capsule = air_->GetComponent<CapsuleCollider>()) puffHalf_ = capsule->size() * 0.5f;
  }
  jumpPath_ = pc->jumpButton ? PathOf(pc->jumpButton->gameObject()) : "Jump";
  blowPath_ = pc->blowButton ? PathOf(pc->blowButton->gameObject()) : "Blow";

  if (GameObject* plane = e.FindWithTag("Plane")) {
    plane_.Reset(plane);
    if (auto* box = plane->GetComponent<BoxCollider>()) planeHalf_ = box->size() * 0.5f;
  }
  if (auto* hud = e.FindObjectOfType<HUDCanvasController>(true)) {
    if (hud->powerValueImage) powerBar_ = hud->powerValueImage;
    else if (hud->powerBar) powerBar_.Reset(hud->powerBar->GetComponent<Image>());
  }
  for (GameObject* o : e.objects()) {
    if (o->destroyRequested()) continue;
    if (o->GetComponent<PitController>()) {
      // The hole is a little wider than what catches a falling body.
      if (auto* c = o->GetComponent<Collider>()) {
        const Rect b = c->bounds();
        holes_.push_back({b.x - 0.05f, b.x + b.w + 0.05f});
      }
    }
    if (o->name() == "EvilCat" && o->GetComponent<CatsController>()) evilCats_.emplace_back(o);
  }
  std::sort(holes_.begin(), holes_.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  return true;
}

void Autoplayer::Observe() {
  const Time& t = engine().time();
  const float dt = t.fixedDeltaTime;
  const uint64_t step = t.fixedStepCount;
  if (seen_ && step == lastStep_) return;
  const int steps = seen_ ? static_cast<int>(step - lastStep_) : 0;
  lastStep_ = step;

  const Vec2 cp = characterObject_->transform().position();
  if (seen_ && steps > 0) charVel_ = (cp - charPos_) / (dt * steps);
  charPos_ = cp;
  if (character_->onGround && std::abs(charVel_.y) < 0.05f) {
    standY_ = cp.y;
    standKnown_ = true;
    if (auto* box = characterObject_->GetComponent<BoxCollider>()) footDrop_ = cp.y - box->bounds().y;
  }
  seen_ = true;

  if (!plane_ || !plane_->activeInHierarchy()) {
    planeSeen_ = planeMoving_ = false;
    return;
  }
  const Vec2 pp = plane_->transform().position();
  const bool teleported = planeSeen_ && std::abs(pp.x - planePos_.x) + std::abs(pp.y - planePos_.y) > 1.f;
  if (teleported) {
    // Put back by a rebirth or a rescue: it starts from rest there.
    planeVel_ = {};
    planeMoving_ = false;
  } else if (planeSeen_ && steps == 1) {
    const Vec2 v = (pp - planePos_) / dt;
    planeMoving_ = v.x != 0 || v.y != 0;
    if (planeMoving_) {
      // Every steady step teaches the sink; a push or a bump does not.
      if (std::abs(v.y - planeVel_.y) < 0.25f && planeVel_.x > 0) {
        sn_ += 1;
        sv_ += planeVel_.y;
        sv2_ += planeVel_.y * planeVel_.y;
        sw_ += v.y;
        svw_ += planeVel_.y * v.y;
        // A least-squares line, drawn towards the first guess while the
        // samples cover too narrow a range of speeds to tell decay from pull.
        const double ridge = 0.05;
        const double a0 = 0.988;
        const double n = sn_, sx = sv_, sxx = sv2_ + ridge, sy = sw_, sxy = svw_ + ridge * a0;
        const double det = n * sxx - sx * sx;
        if (n >= 5 && det > 1e-9) {
          const double a = (n * sxy - sx * sy) / det;
          const double b = (sy - a * sx) / n;
          if (a > 0.8 && a <= 1.0) model_ = {a, b};
        }
      }
      wind_ = v.x;
    }
    planeVel_ = v;
  } else if (!planeSeen_) {
    planeVel_ = {};
  }
  planePos_ = pp;
  planeSeen_ = true;
}

void Autoplayer::PredictPlane() {
  if (!planeSeen_) {
    path_.clear();
    pathKnown_ = false;
    return;
  }
  const float dt = engine().time().fixedDeltaTime;
  const PathFrom from{planePos_, planeVel_.y, model_.decay, model_.pull, planeMoving_ ? wind_ : 0, dt};
  if (pathKnown_ && from == pathFrom_) return;
  pathFrom_ = from;
  pathKnown_ = true;
  Vec2 p = planePos_;
  double v = planeVel_.y;
  const float w = from.w;
  path_.resize(kHorizon);
  for (Vec2& at : path_) {
    at = p;
    v = model_.decay * v + model_.pull;
    p.x += w * dt;
    p.y += static_cast<float>(v * dt);
  }
}

bool Autoplayer::Inside(const Box& puff, Vec2 p, float margin) const {
  // The puff is a lying capsule: a bar of half length half.x - half.y with
  // round ends of radius half.y. The slim plane counts as a disc about as
  // thick as it is seen from any side while it noses along its path.
  const float reach = puff.half.y + planeHalf_.y + 0.08f - margin;
  if (reach <= 0) return false;
  const float bar = std::max(0.f, puff.half.x - puff.half.y);
  const float dx = std::max(0.f, std::abs(p.x - puff.center.x) - bar);
  const float dy = p.y - puff.center.y;
  return dx * dx + dy * dy < reach * reach;
}

int Autoplayer::StepsUntilPlaneAt(float y) const {
  for (int k = 0; k < static_cast<int>(path_.size()); ++k)
    if (path_[k].y <= y) return k;
  return -1;
}

Autoplayer::Box Autoplayer::PuffAt(float standX, float fill) const {
  const float s = 1 + fill * kPuffGrowth;
  return {{standX + puffOffset_.x, standY_ + puffOffset_.y}, puffHalf_ * s};
}

float Autoplayer::FullFill() const {
  float f = 0;
  while (f < 1) f += spec_.fillPerStep;
  return f;
}

int Autoplayer::StepsToFill(float fill) const {
  float f = 0;
  int n = 0;
  while (f < fill && f < 1) {
    f += spec_.fillPerStep;
    ++n;
  }
  return n;
}

float Autoplayer::SafeStand(float x, bool farSide) const {
  for (const Span& h : holes_) {
    if (x + halfWidth_ > h.left - kRimMargin && x - halfWidth_ < h.right + kRimMargin) {
      const float before = h.left - kRimMargin - halfWidth_ - 0.02f;
      const float after = h.right + kRimMargin + halfWidth_ + 0.02f;
      const bool nearBefore = x - before < after - x;
      return nearBefore != farSide ? before : after;
    }
  }
  return x;
}

// ---- Acting ----------------------------------------------------------------------

void Autoplayer::SetSpeed(float v) {
  // The character's speed is the tilt's share (bounded) plus four times the
  // smoothed axis; the axis of this frame is already settled, so the tilt
  // makes up the rest at once and the axis is asked for only when the tilt
  // alone cannot reach the speed.
  const float axis = input_.GetAxis("Horizontal");
  const float tiltShare = Clamp(v - 4 * axis, -spec_.maxSpeed, spec_.maxSpeed);
  input_.SetAccelerationX(tiltShare / spec_.sensitivity);
  if (std::abs(v) > spec_.maxSpeed + 0.01f) input_.SetRawAxis(Sign(v));
  else input_.SetRawAxis(0);
}

void Autoplayer::PressJump() {
  if (jumpHeld_ > 0) return;
  if (ui_.PressByPath(jumpPath_)) jumpHeld_ = 1;
}

void Autoplayer::PressBlow() {
  if (blowHeld_) return;
  if (ui_.PressByPath(blowPath_)) {
    blowHeld_ = true;
    blowPressedStep_ = engine().time().fixedStepCount;
  }
}

void Autoplayer::ReleaseBlow() {
  if (!blowHeld_) return;
  ui_.ReleaseByPath(blowPath_);
  blowHeld_ = false;
  blowReleasedStep_ = engine().time().fixedStepCount;
}

void Autoplayer::LetGo() {
  if (jumpHeld_ > 0) ui_.ReleaseByPath(jumpPath_);
  jumpHeld_ = 0;
  if (blowHeld_) ui_.ReleaseByPath(blowPath_);
  blowHeld_ = false;
  input_.SetAccelerationX(0);
  input_.SetRawAxis(0);
}

bool Autoplayer::ObstacleAhead(float x, Span* out) const {
  const float cx = charPos_.x;
  const float dir = Sign(x - cx);
  bool found = false;
  float best = 0;
  auto consider = [&](Span s) {
    // Only what the character's body would still run into on its way to x.
    const float nearEdge = dir > 0 ? s.left : s.right;
    const float front = cx + dir * halfWidth_;
    const float ahead = (nearEdge - front) * dir;
    const float farEdge = dir > 0 ? s.right : s.left;
    if ((farEdge - (cx - dir * halfWidth_)) * dir < 0) return;  // already behind us
    if ((nearEdge - (x + dir * halfWidth_)) * dir > 0) return;  // beyond the goal
    if (!found || ahead < best) {
      found = true;
      best = ahead;
      *out = s;
    }
  };
  for (const Span& h : holes_) consider(h);
  for (const Handle<GameObject>& cat : evilCats_) {
    if (!cat || !cat->activeInHierarchy()) continue;
    const auto* cc = cat->GetComponent<CatsController>();
    if (!cc || cc->captured) continue;
    if (auto* c = cat->GetComponent<Collider>(); c && c->enabled()) {
      const Rect b = c->bounds();
      consider({b.x - 0.1f, b.x + b.w + 0.1f, true});
    }
  }
  return found;
}

bool Autoplayer::EvilCatAhead(float* gap, Span* span) const {
  bool found = false;
  for (const Handle<GameObject>& cat : evilCats_) {
    if (!cat || !cat->activeInHierarchy()) continue;
    const auto* cc = cat->GetComponent<CatsController>();
    const auto* c = cat->GetComponent<Collider>();
    if (!cc || cc->captured || !c || !c->enabled()) continue;
    const Rect b = c->bounds();
    const float g = b.x - (charPos_.x + halfWidth_);
    if (b.x + b.w < charPos_.x - halfWidth_) continue;  // passed
    if (!found || g < *gap) {
      found = true;
      *gap = g;
      *span = {b.x - 0.1f, b.x + b.w + 0.1f, true};
    }
  }
  return found;
}

void Autoplayer::WalkTo(float x, float maxSpeed) {
  const float cx = charPos_.x;
  const float topSpeed = spec_.maxSpeed + 4;
  const float airTime = 2 * spec_.jumpSpeed / kCharacterGravity;
  const bool onGround = character_->onGround;
  const bool canJump = character_->jumpButton && character_->jumpButton->IsInteractable();

  // A jump that did not leave the ground (pressed just as the character
  // landed): it is still before the obstacle, so it waits at the rim.
  if (crossing_ && onGround && charVel_.y < 1.f && engine().time().fixedStepCount >= jumpStep_ + 2 &&
      (crossingDir_ > 0 ? cx + halfWidth_ < crossingSpan_.left + 0.3f : cx - halfWidth_ > crossingSpan_.right - 0.3f)) {
    TRACE("the jump did not take off at x %.2f", cx);
    crossing_ = false;
  }
  // In the air over something: keep going until clear of it.
  if (crossing_) {
    if (onGround && std::abs(charVel_.y) < 0.5f &&
        (crossingDir_ > 0 ? cx - halfWidth_ > crossingSpan_.right : cx + halfWidth_ < crossingSpan_.left)) {
      crossing_ = false;
    } else if (!onGround || (crossingDir_ > 0 ? cx - halfWidth_ <= crossingSpan_.right + 0.05f
                                               : cx + halfWidth_ >= crossingSpan_.left - 0.05f)) {
      const float clearEdge = crossingDir_ > 0 ? crossingSpan_.right : crossingSpan_.left;
      const bool over = crossingDir_ > 0 ? cx - halfWidth_ <= clearEdge + 0.05f : cx + halfWidth_ >= clearEdge - 0.05f;
      if (over) {
        // A second jump once falling, for the character that can.
        if (spec_.jumpsInAir && !onGround && charVel_.y < 0 && canJump) {
          const float fall = charVel_.y;
          const float tLeft = (fall + std::sqrt(std::max(0.f, fall * fall + 2 * kCharacterGravity * 0.5f))) /
                              kCharacterGravity;
          const float landX = cx + crossingDir_ * topSpeed * tLeft;
          if ((crossingDir_ > 0 ? landX - halfWidth_ < clearEdge : landX + halfWidth_ > clearEdge)) PressJump();
        }
        SetSpeed(crossingDir_ * topSpeed);
        return;
      }
      // Past it in the air: come down towards x, but never back over it.
      float v = Clamp((x - cx) * 5, -maxSpeed, maxSpeed);
      if (v * crossingDir_ < 0) v = 0;
      SetSpeed(v);
      return;
    }
  }

  const float dist = x - cx;
  if (std::abs(dist) < 0.03f) {
    SetSpeed(0);
    return;
  }
  const float dir = Sign(dist);
  float v = Clamp(dist * 5, -maxSpeed, maxSpeed);
  Span s;
  if (ObstacleAhead(x, &s)) {
    const float nearEdge = dir > 0 ? s.left : s.right;
    const float gap = (nearEdge - (cx + dir * halfWidth_)) * dir;
    const float width = s.right - s.left;
    // Fast enough to land clear of it, with a margin, from a jump at its rim.
    const float need = Clamp((width + 2 * halfWidth_ + 0.6f) / airTime, s.raised ? 5.f : 3.f, topSpeed);
    if (gap < need * 0.4f + 0.5f) v = dir * std::max(std::abs(v), need);
    // A hole is jumped at its rim; something standing is jumped early
    // enough to be above it before reaching it (a jump rises 0.75 in about
    // 0.07 s).
    // The cat walks against the course at up to one unit a second.
    const float closing = std::max(1.f, std::abs(v) + (s.raised ? (dir > 0 ? 1.f : -1.f) : 0.f));
    const float lead = s.raised ? 0.25f + closing * 0.12f : 0.08f + std::abs(v) * engine().time().fixedDeltaTime * 1.5f;
    if (gap <= lead && onGround) {
      if (canJump && jumpHeld_ == 0) {
        TRACE("jump over [%.2f, %.2f]%s from x %.2f at speed %.2f (gap %.2f)", s.left, s.right,
              s.raised ? " (standing)" : "", cx, v, gap);
        PressJump();
        jumpStep_ = engine().time().fixedStepCount;
        crossing_ = true;
        crossingSpan_ = s;
        crossingDir_ = dir;
      } else if (gap <= 0.1f && !s.raised) {
        v = 0;  // wait at the rim until the jump is possible again
      }
    }
  }
  SetSpeed(v);
}

// ---- Deciding ----------------------------------------------------------------------

void Autoplayer::BeginFrame(float) {
  if (engine().time().timeScale <= 0) return;  // paused: hands off
  // A rewarded video is watched to its end: nothing is pressed meanwhile,
  // its close button least of all.
  if (videos_.showing()) return;
  if (jumpHeld_ > 0) {
    // A tap: down in one frame, up in the next.
    ui_.ReleaseByPath(jumpPath_);
    jumpHeld_ = 0;
  }
  if (!Acquire()) return;
  Observe();
  Decide();
}

void Autoplayer::Decide() {
  PlayerController& c = *character_;
  if (c.onFinishLine) {
    if (phase_ != Phase::Done) LetGo();
    phase_ = Phase::Done;
    return;
  }
  if (c.onDeadState) {
    if (phase_ != Phase::Waiting) TRACE("dead at x %.2f; plane (%.2f, %.2f)", charPos_.x, planePos_.x, planePos_.y);
    LetGo();
    phase_ = Phase::Waiting;
    crossing_ = false;
    UseRebirthOffer(c);
    return;
  }
  videoAsked_ = rebirthClicked_ = false;
  const bool blowReady = c.blowButton && c.blowButton->IsInteractable();
  if (phase_ == Phase::Waiting) {
    // The countdown: the buttons come on at its go signal.
    if (!blowReady || !planeSeen_) return;
    phase_ = Phase::Walking;
  }
  if (!standKnown_) return;
  PredictPlane();
  const uint64_t step = engine().time().fixedStepCount;

  switch (phase_) {
    case Phase::Waiting:
    case Phase::Done: return;

    case Phase::Sprinting: {
      // Back to keeping the plane up if it comes down sooner than foreseen.
      const int landing = StepsUntilPlaneAt(standY_ - footDrop_ + planeHalf_.y + 0.05f);
      const float runTime = (kFinishTarget - charPos_.x) / (spec_.maxSpeed + 4);
      if (planeSeen_ && landing >= 0 && landing * engine().time().fixedDeltaTime < runTime) {
        TRACE("the plane comes down before the finish: back to it");
        phase_ = Phase::Walking;
        break;
      }
      WalkTo(kFinishTarget, spec_.maxSpeed + 4);
      return;
    }

    case Phase::Blowing: {
      SetSpeed(0);
      const bool puffGone = !air_ || !air_->activeSelf();
      if ((puffGone && blowReady && step - blowReleasedStep_ >= 3) || step - blowReleasedStep_ > 100)
        phase_ = Phase::Walking;
      return;
    }

    case Phase::Charging: {
      SetSpeed(0);
      const float fill = powerBar_ ? powerBar_->fillAmount : 0;
      float catGap = 0;
      Span cat;
      if (EvilCatAhead(&catGap, &cat) && catGap < 2.5f) {
        TRACE("evil cat %.2f ahead while charging: let go", catGap);
        ReleaseBlow();
        phase_ = Phase::Blowing;
        return;
      }
      if (step - blowPressedStep_ >= 4 && fill <= 0) {
        // The press did not start a breath (the character had just left the ground).
        ReleaseBlow();
        phase_ = Phase::Blowing;
        return;
      }
      // The puff that a release at each coming step would show, the bar
      // filling on meanwhile.
      const bool full = fill >= FullFill() - 1e-4f;
      const Box now = PuffAt(charPos_.x, fill);
      bool insideNow = false, leavesSoon = false, comesLater = false;
      float f = fill;
      for (int j = 0; j < static_cast<int>(path_.size()); ++j) {
        const Box puff = PuffAt(charPos_.x, f);
        const bool in = Inside(puff, path_[j], 0.1f);
        if (j <= 1) insideNow = insideNow || in;
        else if (j <= 6 && insideNow && !in) leavesSoon = true;
        if (Inside(puff, path_[j], 0.0f)) comesLater = true;
        if (j > 6 && comesLater) break;
        if (f < 1) f += spec_.fillPerStep;
      }
      const bool sinkingOut = !path_.empty() && path_[0].y < now.center.y;
      if (insideNow && (full || leavesSoon || sinkingOut)) {
        TRACE("blow with the bar at %.3f: plane (%.2f, %.2f), puff (%.2f, %.2f)", fill, planePos_.x, planePos_.y,
              now.center.x, now.center.y);
        ReleaseBlow();
        phase_ = Phase::Blowing;
      } else if (!comesLater) {
        // The wind has changed: the plane will not come through the puff from
        // here. Let the breath go and find the plane again.
        TRACE("the plane (%.2f, %.2f) will miss the puff: let go", planePos_.x, planePos_.y);
        ReleaseBlow();
        phase_ = Phase::Blowing;
      }
      return;
    }

    case Phase::Walking: break;
  }

  // Walking: where will the plane come down to mouth height?
  if (!planeSeen_) {
    SetSpeed(0);
    return;
  }
  const float full = FullFill();
  const float dt = engine().time().fixedDeltaTime;
  const float topSpeed = spec_.maxSpeed + 4;

  // The run for the finish: once the plane will stay up for the rest of the way.
  const float surface = standY_ - footDrop_;
  const int landing = StepsUntilPlaneAt(surface + planeHalf_.y + 0.05f);
  int holesLeft = 0;
  for (const Span& h : holes_)
    if (h.right > charPos_.x && h.left < kFinishX) ++holesLeft;
  const float runTime = (kFinishTarget - charPos_.x) / topSpeed + 0.4f * holesLeft + 1.0f;
  if (landing < 0 || landing * dt > runTime * 1.2f + 1.5f) {
    TRACE("run for the finish from x %.2f: plane (%.2f, %.2f) lands in %.1f s, the run takes %.1f s", charPos_.x,
          planePos_.x, planePos_.y, landing * dt, runTime);
    phase_ = Phase::Sprinting;
    WalkTo(kFinishTarget, topSpeed);
    return;
  }

  // The evil cat walks up to a character that stands still: get past it
  // before standing still for a breath.
  const int chargeSteps = StepsToFill(full);
  float catGap = 0;
  Span cat;
  if (EvilCatAhead(&catGap, &cat) && catGap < chargeSteps * dt + 3.f) {
    WalkTo(cat.right + halfWidth_ + 1.5f, topSpeed);
    return;
  }

  const Meeting m = PlanMeeting();
  standX_ = m.stand;
  const bool there = std::abs(charPos_.x - standX_) < kStandTolerance && character_->onGround && !crossing_;
  if (!there) {
    WalkTo(standX_, topSpeed);
    return;
  }
  SetSpeed(0);
  const int needed = StepsToFill(m.fill) - StepsToFill(powerBar_ ? powerBar_->fillAmount : 0);
  const bool time = !m.found || m.step <= needed + 2;
  if (blowReady && time && jumpHeld_ == 0) {
    TRACE("breathe in at x %.2f for a bar of %.2f; plane (%.2f, %.2f) v (%.2f, %.2f), met in %d steps", charPos_.x,
          m.fill, planePos_.x, planePos_.y, planeVel_.x, planeVel_.y, m.found ? m.step : -1);
    PressBlow();
    if (blowHeld_) phase_ = Phase::Charging;
  }
}

void Autoplayer::UseRebirthOffer(const PlayerController& c) {
  // The offer comes once the death sound has ended. With a gem its rebirth
  // button shows; without one, the video button, and once a video has paid
  // out the panel turns to the rebirth button. Each is pressed once a death:
  // a video asked for that never comes (none to be had) is not asked for
  // again, and the character stays dead.
  if (!c.rebirthConfirm || !c.rebirthConfirm->activeInHierarchy()) return;
  // The buttons as the panel shows them now (the hidden ones are not among them).
  std::vector<Button*> shown;
  c.rebirthConfirm->GetComponentsInChildren(shown);
  auto ready = [&shown](std::string_view name) -> GameObject* {
    for (Button* b : shown)
      if (b->gameObject().name() == name && b->IsInteractable()) return &b->gameObject();
    return nullptr;
  };
  GameObject* rebirth = ready("RebirthButton");
  GameObject* video = rebirth ? nullptr : ready("ShowAdsButton");
  if (rebirth && !rebirthClicked_) {
    TRACE("rebirth for a gem (%d before)", GemController::Number);
    rebirthClicked_ = ui_.ClickByPath(PathOf(*rebirth));
  } else if (video && !videoAsked_) {
    TRACE("no gem: ask for a video");
    videoAsked_ = true;
    ui_.ClickByPath(PathOf(*video));
  }
}

float Autoplayer::NotBefore() const {
  // An evil cat once passed is never crossed again: it walks on against the
  // course, so waiting in front of it is safe and going back over it is not.
  float notBefore = -1e9f;
  for (const Handle<GameObject>& cat : evilCats_) {
    if (!cat || !cat->activeInHierarchy()) continue;
    const auto* cc = cat->GetComponent<CatsController>();
    const auto* col = cat->GetComponent<Collider>();
    if (!cc || cc->captured || !col || !col->enabled()) continue;
    const Rect b = col->bounds();
    if (b.x + b.w < charPos_.x - halfWidth_) notBefore = std::max(notBefore, b.x + b.w + halfWidth_ + 0.6f);
  }
  return notBefore;
}

Autoplayer::Meeting Autoplayer::PlanMeeting() const {
  // The plane is best met as it sinks into the top of a full puff: the
  // character walks there, breathes in for as long as the bar needs and
  // lets go as the plane comes in. When there is no time for that, the step
  // at which it can be met deeper in the puff with the fullest bar.
  const float dt = engine().time().fixedDeltaTime;
  const float topSpeed = spec_.maxSpeed + 4;
  const float full = FullFill();
  const float bar = powerBar_ ? powerBar_->fillAmount : 0;
  const float notBefore = NotBefore();
  Meeting best;
  best.stand = SafeStand(std::max(notBefore, path_.empty() ? charPos_.x : path_[0].x - puffOffset_.x));
  best.fill = bar;
  std::vector<float> fillAfter(path_.size() + 1, bar);
  for (size_t i = 1; i < fillAfter.size(); ++i)
    fillAfter[i] = fillAfter[i - 1] < 1 ? fillAfter[i - 1] + spec_.fillPerStep : fillAfter[i - 1];
  bool entered = false;
  // A full puff's height and reach do not depend on where it stands: a point
  // of the path too high or too low for it is out whatever the stand.
  const Box fullPuff = PuffAt(0, full);
  const float fullReach = fullPuff.half.y + planeHalf_.y + 0.08f - 0.25f;
  for (int k = 0; k < static_cast<int>(path_.size()); ++k) {
    const Vec2 p = path_[k];
    const float dy = p.y - fullPuff.center.y;
    if (fullReach <= 0 || dy * dy >= fullReach * fullReach) continue;
    const float ideal = std::max(notBefore, p.x - puffOffset_.x);
    for (int side = 0; side < 2; ++side) {
      const float x = SafeStand(ideal, side == 1);
      if (side == 1 && x == ideal) break;
      if (x < notBefore || !Inside(PuffAt(x, full), p, 0.25f)) continue;
      int holesOnWay = 0;
      for (const Span& h : holes_)
        if (h.right > std::min(x, charPos_.x) && h.left < std::max(x, charPos_.x)) ++holesOnWay;
      const float way = std::abs(x - charPos_.x);
      const int travel =
          way < kStandTolerance ? 0 : static_cast<int>(std::ceil((way / topSpeed + 0.35f * holesOnWay + 0.1f) / dt));
      const int breath = k - travel - 2;
      if (breath < 0) continue;
      const float f = fillAfter[breath];
      if (!Inside(PuffAt(x, f), p, 0.25f)) continue;
      if (!entered) {
        entered = true;
        best = {true, k, x, f};
        if (f >= full - 1e-4f) return best;
      } else if (f > best.fill + 0.02f) {
        best = {true, k, x, f};
      }
    }
  }
  return best;
}

void StartAutoplay(Engine& e) {
  e.Get<PlayWatcher>();
  e.Get<Autoplayer>();
}

}  // namespace wl::app
