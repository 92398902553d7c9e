#include "app/autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/autoplay/PlayWatcher.h"
#include "app/autoplay/Trace.h"
#include "app/autoplay/phases/BlowPhase.h"
#include "app/autoplay/phases/ChargePhase.h"
#include "app/autoplay/phases/DodgePhase.h"
#include "app/autoplay/phases/DonePhase.h"
#include "app/autoplay/phases/FinishPhase.h"
#include "app/autoplay/phases/WaitPhase.h"
#include "app/autoplay/phases/WalkPhase.h"
#include "app/autoplay/tutor/TutorPlay.h"
#include "engine/Ads.h"
#include "engine/Assets.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "game/hazards/ground/SexyGirlController.h"
#include "game/hazards/airborne/CatsController.h"
#include "game/plane/PlaneController.h"
#include "game/player/HUDCanvasController.h"
#include "game/player/PlayerColoredEggController.h"
#include "game/player/PlayerController.h"
#include "game/progress/GemController.h"

namespace wl::app {

namespace {

float Sign(float v) { return v < 0 ? -1.f : 1.f; }

// "Root/Child/Button": the path through which the UI presses an object.
std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace

Autoplayer::Autoplayer(Engine& e)
    : Subsystem(e),
      t_(AutoplayTuning::Load(e.Get<Assets>())),
      input_(e.Get<Input>()),
      ui_(e.Get<UI>()),
      videos_(e.Get<RewardedVideos>()),
      plane_(t_.plane, t_.lookAheadSteps) {
  phases_[static_cast<size_t>(PhaseId::Waiting)] = std::make_unique<WaitPhase>();
  phases_[static_cast<size_t>(PhaseId::Walking)] = std::make_unique<WalkPhase>();
  phases_[static_cast<size_t>(PhaseId::Charging)] = std::make_unique<ChargePhase>();
  phases_[static_cast<size_t>(PhaseId::Blowing)] = std::make_unique<BlowPhase>();
  phases_[static_cast<size_t>(PhaseId::Finishing)] = std::make_unique<FinishPhase>();
  phases_[static_cast<size_t>(PhaseId::Done)] = std::make_unique<DonePhase>();
  phases_[static_cast<size_t>(PhaseId::Dodging)] = std::make_unique<DodgePhase>();
}

Autoplayer::~Autoplayer() = default;

void Autoplayer::SceneUnloading() { Forget(); }

void Autoplayer::Forget() {
  characterObject_.Reset();
  character_.Reset();
  plane_.Forget();
  air_.Reset();
  powerBar_.Reset();
  obstacles_.clear();
  holes_.clear();
  pits_.clear();
  kissers_.clear();
  draughts_.clear();
  seen_ = standKnown_ = false;
  phase_ = PhaseId::Waiting;
  jumpHeld_ = 0;
  blowHeld_ = false;
  crossing_ = false;
  backingOff_ = false;
  evilCarried_ = false;
  if (seek_) seek_->Forget();
}

float Autoplayer::stepSeconds() const { return engine().time().fixedDeltaTime; }
uint64_t Autoplayer::step() const { return engine().time().fixedStepCount; }
float Autoplayer::bar() const { return powerBar_ ? powerBar_->fillAmount : 0; }
bool Autoplayer::blowReady() const { return character_->blowButton && character_->blowButton->IsInteractable(); }

// ---- Looking ----------------------------------------------------------------------

bool Autoplayer::Acquire() {
  Engine& e = engine();
  if (character_ && characterObject_ && characterObject_->activeInHierarchy()) return true;
  PlayerController* pc = PlayWatcher::FindCharacter(e);
  if (!pc) return false;
  Forget();
  character_.Reset(pc);
  characterObject_.Reset(&pc->gameObject());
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
    plane_.Follow(*plane);
    if (auto* b = plane->GetComponent<Body>()) planeMass_ = b->mass() > 0 ? b->mass() : 1;
  }
  if (auto* hud = e.FindObjectOfType<HUDCanvasController>(true)) {
    if (hud->powerValueImage) powerBar_ = hud->powerValueImage;
    else if (hud->powerBar) powerBar_.Reset(hud->powerBar->GetComponent<Image>());
  }
  // The finish as the course shows it: its arch.
  finishX_ = pc->creationValues.finishX;
  if (GameObject* arch = e.Find("FinishArch")) finishX_ = arch->transform().position().x;
  for (GameObject* o : e.objects()) {
    if (o->destroyRequested()) continue;
    if (o->GetComponent<SexyGirlController>()) kissers_.emplace_back(o);
    if (auto obstacle = ObstacleFor(*o, t_)) {
      Span s;
      if (obstacle->hole() && obstacle->Jumped(&s)) {
        // Something standing up is jumped from a run-up: no spot for blowing right before it.
        float top;
        if (obstacle->Top(&top)) s.left -= t_.ground.standClear;
        else pits_.push_back(s);
        holes_.push_back(s);
      }
      obstacles_.push_back(std::move(obstacle));
    }
  }
  std::sort(holes_.begin(), holes_.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  std::vector<PlaneWatch::Draught> draughts;
  draughts_.clear();
  const float characterMass = pc->body && pc->body->mass() > 0 ? pc->body->mass() : 1.f;
  for (const auto& o : obstacles_) {
    Rect area;
    Vec2 push;
    // A force over one step takes push * dt / mass off the speed.
    if (o->Draught(&area, &push)) {
      draughts.push_back({area, -push.x * stepSeconds() / planeMass_});
      draughts_.push_back({area, -push.x * stepSeconds() / characterMass});
    }
  }
  plane_.SetDraughts(std::move(draughts));
  ReadCharacter();
  AUTOPLAY_TRACE(e, "playing %s: top speed %.2f, tilt %.1f, jump %.2f, gravity %.2f, bar %.4f a step%s",
                 PlayWatcher::CharacterName(e, *pc).c_str(), topSpeed(), traits_.sensitivity, traits_.jumpSpeed,
                 traits_.gravity, traits_.fillPerStep, traits_.jumpsInAir ? ", jumps again in the air" : "");
  return true;
}

void Autoplayer::ReadCharacter() {
  // The character as it is now: its walk, its jump and its fall, as a player
  // learns them from the first few steps and jumps.
  const PlayerController& c = *character_;
  traits_.maxSpeed = c.maxSpeed;
  traits_.sensitivity = c.sensitivity;
  traits_.fillPerStep = c.powerBarAmountIncrement > 0 ? c.powerBarAmountIncrement : traits_.fillPerStep;
  const auto* egg = dynamic_cast<const PlayerColoredEggController*>(&c);
  traits_.jumpsInAir = egg != nullptr;
  const float mass = c.body ? c.body->mass() : 1.f;
  const float force = egg ? c.jumpForce * PlayerColoredEggController::kGroundJumpFactor : c.jumpForce;
  traits_.jumpSpeed = force * stepSeconds() / mass;
  // A body without gravity for the moment (carried, blown) falls as before once it has it back.
  if (c.body && c.body->gravityScale() > 0)
    traits_.gravity = -engine().Get<Physics>().gravity().y * c.body->gravityScale();
}

void Autoplayer::Observe() {
  const float dt = stepSeconds();
  const uint64_t now = step();
  if (seen_ && now == lastStep_) return;
  const int steps = seen_ ? static_cast<int>(now - lastStep_) : 0;
  lastStep_ = now;
  ReadCharacter();

  const Vec2 cp = characterObject_->transform().position();
  if (seen_ && steps > 0) charVel_ = (cp - charPos_) / (dt * steps);
  charPos_ = cp;
  if (character_->onGround && std::abs(charVel_.y) < t_.standingStill) {
    standY_ = cp.y;
    standKnown_ = true;
    if (auto* box = characterObject_->GetComponent<BoxCollider>()) footDrop_ = cp.y - box->bounds().y;
  }
  seen_ = true;

  plane_.Look(steps, dt);
}

bool Autoplayer::Inside(const Box& puff, Vec2 p, float margin) const {
  // The puff is a lying capsule: a bar of half length half.x - half.y with
  // round ends of radius half.y. The slim plane counts as a disc about as
  // thick as it is seen from any side while it noses along its path.
  const float reach = puff.half.y + plane_.half().y + t_.plane.thickness - margin;
  if (reach <= 0) return false;
  const float bar = std::max(0.f, puff.half.x - puff.half.y);
  const float dx = std::max(0.f, std::abs(p.x - puff.center.x) - bar);
  const float dy = p.y - puff.center.y;
  return dx * dx + dy * dy < reach * reach;
}

int Autoplayer::StepsUntilPlaneLands() const {
  return plane_.StepsUntilAt(standY_ - footDrop_ + plane_.half().y + t_.plane.landingMargin);
}

Autoplayer::Box Autoplayer::PuffAt(float standX, float fill) const {
  const float s = 1 + fill * HUDCanvasController::kAirScalePerCharge;
  return {{standX + puffOffset_.x, standY_ + puffOffset_.y}, puffHalf_ * s};
}

float Autoplayer::FullFill() const {
  float f = 0;
  while (f < 1) f += traits_.fillPerStep;
  return f;
}

int Autoplayer::StepsToFill(float fill) const {
  float f = 0;
  int n = 0;
  while (f < fill && f < 1) {
    f += traits_.fillPerStep;
    ++n;
  }
  return n;
}

// ---- What lies in the way ------------------------------------------------------------

float Autoplayer::SafeStand(float x, bool farSide) const {
  for (const Span& h : holes_) {
    if (x + halfWidth_ > h.left - t_.rimMargin && x - halfWidth_ < h.right + t_.rimMargin) {
      const float before = h.left - t_.rimMargin - halfWidth_ - t_.besideHole;
      const float after = h.right + t_.rimMargin + halfWidth_ + t_.besideHole;
      const bool nearBefore = x - before < after - x;
      return nearBefore != farSide ? before : after;
    }
  }
  return x;
}

int Autoplayer::HolesBetween(float a, float b) const {
  int n = 0;
  for (const Span& h : holes_)
    if (h.right > std::min(a, b) && h.left < std::max(a, b)) ++n;
  return n;
}

const Obstacle* Autoplayer::ObstacleAhead(float x, Span* out) const {
  const float cx = charPos_.x;
  const float dir = Sign(x - cx);
  const Obstacle* found = nullptr;
  float best = 0;
  for (const auto& o : obstacles_) {
    Span s;
    if (!o->Jumped(&s)) continue;
    // What walks at the character and is crossed on foot is no obstacle while
    // it is open: what lies in it is jumped as if it were not there.
    if (o->walkedThrough() && o->comesForTheStanding() && o->open()) continue;
    // Only what the character's body would still run into on its way to x.
    const float nearEdge = dir > 0 ? s.left : s.right;
    const float farEdge = dir > 0 ? s.right : s.left;
    const float ahead = (nearEdge - (cx + dir * halfWidth_)) * dir;
    if ((farEdge - (cx - dir * halfWidth_)) * dir < 0) continue;  // already behind us
    if ((nearEdge - (x + dir * halfWidth_)) * dir > 0) continue;  // beyond the goal
    if (!found || ahead < best) {
      found = o.get();
      best = ahead;
      *out = s;
    }
  }
  return found;
}

const Obstacle* Autoplayer::ComingAhead(float* gap, Span* span) const {
  const Obstacle* found = nullptr;
  for (const auto& o : obstacles_) {
    Span b;
    if (!o->comesForTheStanding() || !o->Where(&b)) continue;
    if (b.right < charPos_.x - halfWidth_) continue;  // passed
    const float g = b.left - (charPos_.x + halfWidth_);
    if (!found || g < *gap) {
      found = o.get();
      *gap = g;
      o->Jumped(span);
    }
  }
  return found;
}

bool Autoplayer::OutrunAhead(float* x) const {
  bool found = false;
  for (const auto& o : obstacles_) {
    float beyond;
    if (!o->Outrun(charPos_.x, &beyond)) continue;
    if (beyond <= charPos_.x - t_.stopWithin) continue;
    if (!found || beyond > *x) *x = beyond;
    found = true;
  }
  return found;
}

float Autoplayer::NotBefore() const {
  // Something once passed that moves on against the course is never crossed
  // again: waiting in front of it is safe and going back over it is not.
  float notBefore = -1e9f;
  for (const auto& o : obstacles_) {
    Span b;
    if (o->keepAheadOnce() < 0 || !o->Where(&b)) continue;
    // Past its middle is past it: a jump over it may land with the body still overlapping its far edge.
    if ((b.left + b.right) / 2 < charPos_.x) notBefore = std::max(notBefore, b.right + halfWidth_ + o->keepAheadOnce());
  }
  return notBefore;
}

bool Autoplayer::ClosedAround(float left, float right, Span* out) const {
  bool found = false;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& o : obstacles_) {
      Span s;
      if (!o->Closed(&s) || s.right < left || s.left > right) continue;
      if (found && s.left >= out->left && s.right <= out->right) continue;
      if (!found) *out = s;
      out->left = std::min(out->left, s.left);
      out->right = std::max(out->right, s.right);
      left = std::min(left, out->left);
      right = std::max(right, out->right);
      found = grew = true;
    }
  }
  return found;
}

std::vector<Rect> Autoplayer::PlaneHazards(bool holding) const {
  std::vector<Rect> boxes;
  for (const auto& o : obstacles_) {
    Rect r;
    if ((holding || !o->onlyHoldsPlane()) && o->AgainstPlane(&r)) boxes.push_back(r);
  }
  return boxes;
}

bool Autoplayer::ClearAfterPuff(Vec2 p, float vy, float fill, const std::vector<Rect>& boxes) const {
  // The puff pushes once with the strength the breath built up: the
  // character's first puff and what each step of breathing adds.
  const PlayerController& c = *character_;
  const float dt = stepSeconds();
  const float power = c.powerValue + StepsToFill(fill) * c.powerValueIncrement;
  double v = vy + power * dt / planeMass_;
  const float w = plane_.path().size() > 1 ? plane_.path()[1].x - plane_.path()[0].x : 0;
  float farthest = -1e9f;
  for (const Rect& r : boxes) farthest = std::max(farthest, r.x + r.w);
  const Box full = PuffAt(0, FullFill());
  const float reach = full.center.y + full.half.y;
  const Vec2 h = plane_.half();
  for (int i = 0; i < t_.airborne.puffLookSteps; ++i) {
    v = plane_.model().decay * v + plane_.model().pull;
    p.x += w;
    p.y += static_cast<float>(v * dt);
    if (p.x - h.x > farthest) return true;
    // Back within reach of a puff, with room before the next snare to be met again.
    if (v < 0 && p.y < reach) {
      float next = 1e9f;
      for (const Rect& r : boxes)
        if (r.x + r.w > p.x - h.x) next = std::min(next, r.x);
      if (next - (p.x + h.x) > t_.airborne.roomToMeet) return true;
    }
    const Rect me{p.x - h.x, p.y - h.y, 2 * h.x, 2 * h.y};
    for (const Rect& r : boxes)
      if (me.Overlaps(r)) return false;
  }
  return true;
}

int Autoplayer::StepsUntilPlaneHazard(const std::vector<Rect>& boxes) const {
  if (boxes.empty()) return -1;
  const Vec2 h = plane_.half();
  for (int k = 0; k < static_cast<int>(plane_.path().size()); ++k) {
    const Vec2 p = plane_.path()[k];
    const Rect me{p.x - h.x, p.y - h.y, 2 * h.x, 2 * h.y};
    for (const Rect& r : boxes)
      if (me.Overlaps(r)) return k;
  }
  return -1;
}

bool Autoplayer::PlaneHazardAhead() const {
  const float from = plane_.position().x - plane_.half().x;
  for (const auto& o : obstacles_) {
    Rect r;
    if (o->AgainstPlane(&r) && r.x + r.w > from && r.x < finishX_ + t_.finish.beyond) return true;
  }
  return false;
}

float Autoplayer::Reachable(float x) const {
  const float cx = charPos_.x;
  Span shut;
  const float keep = halfWidth_ + t_.airborne.keepOut;
  if (ClosedAround(std::min(cx, x) - keep, std::max(cx, x) + keep, &shut)) {
    if (x > cx && shut.left - keep > cx) return std::min(x, shut.left - keep);
    if (x < cx && shut.right + keep < cx) return std::max(x, shut.right + keep);
  }
  return x;
}

Autoplayer::Meeting Autoplayer::PlanMeeting() const {
  // A draught only holds the plane back: when no puff keeps it out, the
  // plane is met inside it rather than let down.
  // A breath in a girl's reach is cut short by her kisses, again and again:
  // the plane is met from outside it where it can be.
  const std::vector<Rect> all = PlaneHazards();
  const std::vector<Rect> harmful = PlaneHazards(false);
  Meeting m;
  for (const bool spare : {true, false}) {
    if (spare && kissers_.empty()) continue;
    m = PlanMeeting(all, spare);
    if (m.found) return m;
    if (harmful.size() != all.size()) {
      m = PlanMeeting(harmful, spare);
      if (m.found) return m;
    }
  }
  return m;
}

bool Autoplayer::Kissed(float x) const {
  // She wakes with the character within her reach and stops once it is that far past her.
  const float reach = SexyGirlController::kWake + halfWidth_ + t_.airborne.kissMargin;
  for (const Handle<GameObject>& g : kissers_) {
    if (!g || !g->activeInHierarchy()) continue;
    const float gx = g->transform().position().x;
    if (x > gx - reach && x < gx - SexyGirlController::kBehind + halfWidth_) return true;
  }
  return false;
}

Autoplayer::Meeting Autoplayer::PlanMeeting(const std::vector<Rect>& boxes, bool spareKisses) const {
  // The plane is best met as it sinks into the top of a full puff: the
  // character walks there, breathes in for as long as the bar needs and
  // lets go as the plane comes in. When there is no time for that, the step
  // at which it can be met deeper in the puff with the fullest bar.
  const AutoplayTuning::Meet& m = t_.meet;
  const float dt = stepSeconds();
  const float full = FullFill();
  const float notBefore = NotBefore();
  Meeting best;
  best.stand = SafeStand(std::max(notBefore, plane_.path().empty() ? charPos_.x : plane_.path()[0].x - puffOffset_.x));
  best.fill = bar();
  std::vector<float> fillAfter(plane_.path().size() + 1, bar());
  for (size_t i = 1; i < fillAfter.size(); ++i)
    fillAfter[i] = fillAfter[i - 1] < 1 ? fillAfter[i - 1] + traits_.fillPerStep : fillAfter[i - 1];
  bool entered = false;
  // A full puff's height and reach do not depend on where it stands: a point
  // of the path too high or too low for it is out whatever the stand.
  const Box fullPuff = PuffAt(0, full);
  const float fullReach = fullPuff.half.y + plane_.half().y + t_.plane.thickness - m.margin;
  // The plane is met before it comes to what it keeps out of, with a puff
  // that does not send it there either.
  const int hazard = StepsUntilPlaneHazard(boxes);
  int steps = hazard >= 0 ? hazard : static_cast<int>(plane_.path().size());
  // Nor once it is down: the path runs on below the ground.
  const int down = StepsUntilPlaneLands();
  if (down >= 0) steps = std::min(steps, down);
  int looks = t_.airborne.puffLooks;
  int skipUntil = 0;
  auto clear = [&](int k, float& f) {
    // The fullest puff that is clear; a weaker one is had by breathing in
    // later. A puff not tried (too many tried already) is not taken on trust.
    if (boxes.empty()) return true;
    if (k < skipUntil) return false;
    const Vec2 p = plane_.path()[k];
    const size_t next = std::min(plane_.path().size() - 1, static_cast<size_t>(k) + 1);
    const float vy = next > static_cast<size_t>(k) ? (plane_.path()[next].y - p.y) / dt : 0;
    for (float share : {1.f, 0.7f, 0.45f, 0.25f}) {
      if (--looks < 0) return false;
      if (ClearAfterPuff(p, vy, f * share, boxes)) {
        f *= share;
        return true;
      }
    }
    // The next few steps meet the plane about as this one would.
    skipUntil = k + t_.airborne.puffStride;
    return false;
  };
  for (int k = 0; k < steps; ++k) {
    const Vec2 p = plane_.path()[k];
    const float dy = p.y - fullPuff.center.y;
    if (fullReach <= 0 || dy * dy >= fullReach * fullReach) continue;
    const float ideal = std::max(notBefore, p.x - puffOffset_.x);
    for (int side = 0; side < 2; ++side) {
      const float x = SafeStand(ideal, side == 1);
      if (side == 1 && x == ideal) break;
      if (x < notBefore || (spareKisses && Kissed(x)) || !Inside(PuffAt(x, full), p, m.margin)) continue;
      const float way = std::abs(x - charPos_.x);
      const int travel = way < t_.standTolerance ? 0
                         : static_cast<int>(std::ceil(
                               (way / topSpeed() + m.perHole * HolesBetween(x, charPos_.x) + m.extra) / dt));
      const int breath = k - travel - m.startSteps;
      if (breath < 0) continue;
      float f = fillAfter[breath];
      if (!Inside(PuffAt(x, f), p, m.margin)) continue;
      if (!clear(k, f) || !Inside(PuffAt(x, f), p, m.margin)) continue;
      if (!entered) {
        entered = true;
        best = {true, k, x, f};
        if (f >= full - 1e-4f) return best;
      } else if (f > best.fill + m.betterFill) {
        best = {true, k, x, f};
      }
    }
  }
  return best;
}

// ---- Acting ----------------------------------------------------------------------

void Autoplayer::SetSpeed(float v) {
  // In a draught the character goes slower than it is steered, by the push.
  if (auto* box = characterObject_->GetComponent<BoxCollider>()) {
    const Rect me = box->bounds();
    for (const PlaneWatch::Draught& d : draughts_)
      if (me.Overlaps(d.area)) v += d.slow;
  }
  // The character's speed is the tilt's share (bounded) plus the smoothed
  // axis; the axis of this frame is already settled, so the tilt makes up
  // the rest at once and the axis is asked for only when the tilt alone
  // cannot reach the speed.
  const float axis = input_.GetAxis("Horizontal");
  const float tiltShare = Clamp(v - t_.axisSpeed * axis, -traits_.maxSpeed, traits_.maxSpeed);
  input_.SetAccelerationX(tiltShare / traits_.sensitivity);
  if (std::abs(v) > traits_.maxSpeed + 0.01f) input_.SetRawAxis(Sign(v));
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
    blowPressedStep_ = step();
  }
}

void Autoplayer::ReleaseBlow() {
  if (!blowHeld_) return;
  ui_.ReleaseByPath(blowPath_);
  blowHeld_ = false;
  blowReleasedStep_ = step();
}

void Autoplayer::LetGo() {
  if (jumpHeld_ > 0) ui_.ReleaseByPath(jumpPath_);
  jumpHeld_ = 0;
  if (blowHeld_) ui_.ReleaseByPath(blowPath_);
  blowHeld_ = false;
  input_.SetAccelerationX(0);
  input_.SetRawAxis(0);
}

bool Autoplayer::KeepCrossing(float x, float maxSpeed) {
  const AutoplayTuning::Jump& j = t_.jump;
  const float cx = charPos_.x;
  const bool onGround = character_->onGround;
  const float dir = crossingDir_;
  const Span& s = crossingSpan_;
  // A jump that did not leave the ground (pressed just as the character
  // landed): it is still before the obstacle, so it waits at the rim.
  if (onGround && charVel_.y < j.noTakeOffRise && step() >= jumpStep_ + static_cast<uint64_t>(j.noTakeOffSteps) &&
      (dir > 0 ? cx + halfWidth_ < s.left + j.noTakeOffRim : cx - halfWidth_ > s.right - j.noTakeOffRim)) {
    AUTOPLAY_TRACE(engine(), "the jump did not take off at x %.2f", cx);
    crossing_ = false;
    return false;
  }
  const float clearEdge = dir > 0 ? s.right : s.left;
  const bool over = dir > 0 ? cx - halfWidth_ <= clearEdge + j.clearMargin : cx + halfWidth_ >= clearEdge - j.clearMargin;
  if (onGround && std::abs(charVel_.y) < j.landedStill && (dir > 0 ? cx - halfWidth_ > s.right : cx + halfWidth_ < s.left)) {
    crossing_ = false;  // landed clear of it
    return false;
  }
  if (onGround && !over) return false;
  if (over) {
    // A second jump once falling, for the character that can.
    const bool canJump = character_->jumpButton && character_->jumpButton->IsInteractable();
    if (traits_.jumpsInAir && !onGround && canJump && crossingTwice_ && charVel_.y < t_.jump.topSpeed &&
        (dir > 0 ? cx - halfWidth_ < s.left : cx + halfWidth_ > s.right) && !SecondJumpHitsCeiling(dir)) {
      PressJump();  // at the top of the first jump, still short of it
    } else if (traits_.jumpsInAir && !onGround && charVel_.y < 0 && canJump) {
      const float fall = charVel_.y;
      const float g = traits_.gravity;
      const float tLeft = (fall + std::sqrt(std::max(0.f, fall * fall + 2 * g * j.secondJumpHeight))) / g;
      const float landX = cx + dir * topSpeed() * tLeft;
      if (dir > 0 ? landX - halfWidth_ < clearEdge : landX + halfWidth_ > clearEdge) PressJump();
    }
    SetSpeed(dir * topSpeed());
    return true;
  }
  // Past it in the air: come down towards x, but never back over it, nor
  // into a hole just beyond it (a long, floating jump lands far).
  float v = Clamp((x - cx) * t_.approachGain, -maxSpeed, maxSpeed);
  if (v * dir < 0) v = 0;
  SetSpeed(LandClear(v, dir, maxSpeed));
  return true;
}

bool Autoplayer::PlaneInMercy(Vec2* at) {
  const PlaneController* pc = character_ ? character_->planeController.get() : nullptr;
  const bool mercy = pc && pc->onMercy && pc->catsController;
  if (mercy && !mercySeen_)
    AUTOPLAY_TRACE(engine(), "a cat rescues the plane (%.2f, %.2f); the character at x %.2f", plane_.position().x,
                   plane_.position().y, charPos_.x);
  mercySeen_ = mercy;
  if (!mercy) return false;
  *at = pc->catsController->transform().position();
  return true;
}

float Autoplayer::LandClear(float v, float dir, float maxSpeed) const {
  const float g = traits_.gravity;
  const float h = charPos_.y - standY_;
  if (g <= 0 || h < 0) return v;
  const float vy = charVel_.y;
  const float tLand = (vy + std::sqrt(vy * vy + 2 * g * h)) / g;
  if (tLand <= 0) return v;
  const float cx = charPos_.x, m = t_.jump.clearMargin;
  // The egg (once reborn it falls at half the others' gravity) lands far past
  // what it jumped, onto whatever stands beyond; the others come down short of
  // such things, and only a hole in the ground is worth braking for.
  for (const Span& hole : traits_.jumpsInAir ? holes_ : pits_) {
    // In the course's direction of travel: the hole's near and far sides.
    const float nearSide = dir > 0 ? hole.left : hole.right;
    const float farSide = dir > 0 ? hole.right : hole.left;
    if ((nearSide - cx) * dir < 0) continue;  // behind (or under) the body already
    const float landX = cx + v * tLand;
    const bool into = (landX + dir * halfWidth_ - nearSide) * dir > -m && (landX - dir * halfWidth_ - farSide) * dir < m;
    if (!into) continue;
    const float stop = (nearSide - dir * (halfWidth_ + m) - cx) / tLand;
    if (stop * dir >= 0) return stop;
    const float over = (farSide + dir * (halfWidth_ + m) - cx) / tLand;
    if (std::abs(over) <= maxSpeed) return over;
    return v;
  }
  return v;
}

bool Autoplayer::Clears(const Obstacle& o, float width, float top) const {
  // The soles must be above its top for as long as the body overlaps it,
  // going at full speed against whatever speed it comes at.
  const float h = top + t_.ground.clearance - (standY_ - footDrop_);
  const float g = traits_.gravity, vj = traits_.jumpSpeed;
  const float disc = vj * vj - 2 * g * std::max(0.f, h);
  const float rel = topSpeed() + o.closingSpeed();
  return disc > 0 && (width + 2 * halfWidth_) / rel <= 2 * std::sqrt(disc) / g;
}

bool Autoplayer::JumpHitsCeiling(float x, float speed, float dir, bool twice) const {
  std::vector<Rect> ceilings;
  for (const auto& o : obstacles_) {
    Rect r;
    if (o->Ceiling(&r)) ceilings.push_back(r);
  }
  if (ceilings.empty()) return false;
  const auto* box = characterObject_->GetComponent<BoxCollider>();
  const float height = box ? box->bounds().h : 2 * footDrop_;
  const float g = traits_.gravity, vj = traits_.jumpSpeed, dt = stepSeconds();
  const float ground = standY_ - footDrop_;
  float vy = vj, feet = ground, cx = x;
  bool second = twice && traits_.jumpsInAir;
  for (int i = 0; i < 400; ++i) {
    cx += dir * speed * dt;
    vy -= g * dt;
    feet += vy * dt;
    if (second && vy < t_.jump.topSpeed) {
      vy = vj;
      second = false;
    }
    if (feet < ground && vy < 0) return false;
    const Rect me{cx - halfWidth_, feet, 2 * halfWidth_, height};
    for (const Rect& r : ceilings)
      if (me.Overlaps(r)) return true;
  }
  return false;
}

bool Autoplayer::SecondJumpHitsCeiling(float dir) const {
  const auto* box = characterObject_->GetComponent<BoxCollider>();
  if (!box) return false;
  const Rect now = box->bounds();
  const float g = traits_.gravity, dt = stepSeconds();
  const float ground = standY_ - footDrop_;
  for (const auto& o : obstacles_) {
    Rect r;
    if (!o->Ceiling(&r)) continue;
    float feet = now.y, vy = traits_.jumpSpeed, x = charPos_.x;
    for (int i = 0; i < 400 && (vy > 0 || feet > ground); ++i) {
      x += dir * topSpeed() * dt;
      vy -= g * dt;
      feet += vy * dt;
      if (Rect{x - halfWidth_, feet, 2 * halfWidth_, now.h}.Overlaps(r)) return true;
    }
  }
  return false;
}

float Autoplayer::RaisedLead(const Obstacle& o, float width, float speed, float dir) const {
  // The body overlaps it from gap / rel to (gap + width + body) / rel after
  // the jump: that stretch is centred on the top of the arc.
  const float rel = std::max(0.1f, speed + (dir > 0 ? o.closingSpeed() : -o.closingSpeed()));
  return rel * traits_.jumpSpeed / traits_.gravity - (width + 2 * halfWidth_) / 2;
}

void Autoplayer::WalkTo(float x, float maxSpeed) {
  if (crossing_ && KeepCrossing(x, maxSpeed)) return;
  const float cx = charPos_.x;
  x = Reachable(x);  // never into a stretch that is closed for now
  const float dist = x - cx;
  if (std::abs(dist) < t_.stopWithin) {
    SetSpeed(0);
    return;
  }
  const float dir = Sign(dist);
  float v = Clamp(dist * t_.approachGain, -maxSpeed, maxSpeed);
  Span s;
  if (const Obstacle* o = ObstacleAhead(x, &s)) {
    const AutoplayTuning::Jump& j = t_.jump;
    const float nearEdge = dir > 0 ? s.left : s.right;
    const float gap = (nearEdge - (cx + dir * halfWidth_)) * dir;
    const float width = s.right - s.left;
    float lead = 0;
    float top = 0;
    // What only costs a moment is not jumped once the body is in it already, nor waited for.
    if (!o->waitedFor() && (gap < 0 || (o->Top(&top) && !Clears(*o, width, top)))) {
      SetSpeed(v);
      return;
    }
    if (o->walkedThrough() || (o->Top(&top) && !Clears(*o, width, top))) {
      // Not to be jumped now: wait before it while it is closed, cross on foot while it is open.
      // What walks at the character is crossed on once the body is in it: backing off does not help.
      const bool committed = o->walkedThrough() && o->comesForTheStanding() && gap < 0;
      if (!committed && (!o->walkedThrough() || !o->open())) {
        const float wait = o->waitGap() >= 0 ? o->waitGap() : t_.ground.waitGap;
        const float hold = Clamp((gap - wait) * t_.approachGain, -maxSpeed, maxSpeed);
        if (v * dir > hold) v = dir * hold;
      } else if (gap < topSpeed() * j.runUpShare + j.runUpExtra) {
        v = dir * topSpeed();
      }
      SetSpeed(v);
      return;
    }
    if (o->Top(&top)) {
      // Standing up: taken at full speed, the top of the arc over its middle.
      if (gap < topSpeed() * j.runUpShare + j.runUpExtra + RaisedLead(*o, width, topSpeed(), dir)) v = dir * topSpeed();
      lead = RaisedLead(*o, width, std::abs(v), dir);
    } else {
      // Fast enough to land clear of it, with a margin, from a jump at its rim.
      const float airTime = 2 * traits_.jumpSpeed / traits_.gravity;
      const float need = Clamp((width + 2 * halfWidth_ + j.landingMargin) / airTime, o->minJumpSpeed(), topSpeed());
      if (gap < need * j.runUpShare + j.runUpExtra) v = dir * std::max(std::abs(v), need);
      lead = o->JumpLead(std::abs(v), dir, stepSeconds());
      // Jumping again at the top of the first: it is met that much later.
      if (traits_.jumpsInAir && o->jumpedTwice()) lead += std::abs(v) * traits_.jumpSpeed / traits_.gravity;
      if (o->backsOffToJump() && character_->onGround) {
        const float full = o->JumpLead(topSpeed(), dir, stepSeconds()) +
                           (traits_.jumpsInAir && o->jumpedTwice() ? topSpeed() * traits_.jumpSpeed / traits_.gravity : 0);
        // Never back over something else: then it is jumped from where it is.
        Span behind;
        const float backTo = nearEdge - dir * (full + t_.jump.backOff + halfWidth_);
        if (gap < full * t_.jump.tooClose && !ObstacleAhead(backTo, &behind) && !HolesBetween(cx, backTo))
          backingOff_ = true;
        if (backingOff_ && gap < full + t_.jump.backOff) {
          SetSpeed(-dir * topSpeed());
          return;
        }
        backingOff_ = false;
        v = dir * topSpeed();
        lead = full;
      }
    }
    if (gap <= lead && character_->onGround) {
      const bool canJump = character_->jumpButton && character_->jumpButton->IsInteractable();
      // Under an apple on its branch a jump may rise into it: what only
      // costs a moment is walked into instead.
      if (canJump && jumpHeld_ == 0 && !o->waitedFor() &&
          JumpHitsCeiling(cx, std::abs(v), dir, traits_.jumpsInAir && o->jumpedTwice())) {
        SetSpeed(v);
        return;
      }
      if (canJump && jumpHeld_ == 0) {
        AUTOPLAY_TRACE(engine(), "jump over [%.2f, %.2f]%s from x %.2f at speed %.2f (gap %.2f)", s.left, s.right,
                       o->raised() ? " (standing)" : "", cx, v, gap);
        PressJump();
        jumpStep_ = step();
        crossing_ = true;
        crossingSpan_ = s;
        crossingDir_ = dir;
        crossingTwice_ = o->jumpedTwice();
      } else if ((gap <= j.waitAtRim && !o->raised()) || o->Top(&top)) {
        v = 0;  // wait (at the rim, or before what stands up) until the jump is possible again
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
    if (phase_ != PhaseId::Done) LetGo();
    phase_ = PhaseId::Done;
    return;
  }
  if (c.onDeadState) {
    if (phase_ != PhaseId::Waiting || !deadSeen_)
      AUTOPLAY_TRACE(engine(), "dead at x %.2f (%s); plane (%.2f, %.2f)", charPos_.x,
                     c.lastKiller.empty() ? "?" : c.lastKiller.c_str(), plane_.position().x, plane_.position().y);
    LetGo();
    phase_ = PhaseId::Waiting;
    crossing_ = false;
    deadSeen_ = true;
    UseRebirthOffer(c);
    return;
  }
  deadSeen_ = false;
  videoAsked_ = rebirthClicked_ = false;
  const char* reaction = c.onLovedState ? "loved" : c.onTrippedState ? "tripped" : c.onShittedState ? "soiled" : nullptr;
  if (reaction && !reacting_)
    AUTOPLAY_TRACE(engine(), "%s at x %.2f; plane (%.2f, %.2f)", reaction, charPos_.x, plane_.position().x,
                   plane_.position().y);
  reacting_ = reaction != nullptr;
  const bool evil = c.planeController && c.planeController->hasAEvil;
  if (evil && !evilCarried_)
    AUTOPLAY_TRACE(engine(), "the evil cat caught at x %.2f; plane (%.2f, %.2f)", charPos_.x, plane_.position().x,
                   plane_.position().y);
  evilCarried_ = evil;
  if (!c.canMove) {
    // Thrown off (a wave, the witch): nothing to steer until it has landed,
    // and a jump it was making is over.
    if (crossing_) AUTOPLAY_TRACE(engine(), "thrown at x %.2f", charPos_.x);
    crossing_ = false;
    SetSpeed(0);
    return;
  }
  // Standing in a stretch that has closed comes before anything else.
  if (phase_ != PhaseId::Waiting && phase_ != PhaseId::Dodging && standKnown_ && DodgePhase::Needed(*this)) {
    AUTOPLAY_TRACE(engine(), "%s -> dodging at x %.2f", phases_[static_cast<size_t>(phase_)]->name(), charPos_.x);
    ReleaseBlow();
    phase_ = PhaseId::Dodging;
  }
  if (seek_ && standKnown_ && seek_->Steer(*this)) return;
  // A phase that changes its mind plays the next one in the same frame; a
  // few hand-overs at most, so a pair that hands back and forth cannot hold
  // the frame.
  for (int hop = 0; hop < 4; ++hop) {
    // Every phase after the countdown plays on what it sees of the ground
    // and of the plane's course.
    if (phase_ != PhaseId::Waiting) {
      if (!standKnown_) return;
      plane_.Predict(stepSeconds());
    }
    const Next next = phases_[static_cast<size_t>(phase_)]->Decide(*this);
    if (next.phase != phase_)
      AUTOPLAY_TRACE(engine(), "%s -> %s", phases_[static_cast<size_t>(phase_)]->name(),
                     phases_[static_cast<size_t>(next.phase)]->name());
    phase_ = next.phase;
    if (!next.now) break;
  }
}

void Autoplayer::UseRebirthOffer(const PlayerController& c) {
  // The offer comes once the death sound has ended. With a gem its rebirth
  // button shows; without one, the video button, and once a video has paid
  // out the panel turns to the rebirth button. Each is pressed once a death:
  // a video asked for that never comes (none to be had) is not asked for
  // again, and the character stays dead.
  if (!c.rebirthConfirm || !c.rebirthConfirm->activeInHierarchy()) {
    // Gone after the press: a death again before the character was seen
    // alive (reborn into harm) brings it back, to be pressed again.
    rebirthClicked_ = false;
    return;
  }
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
    AUTOPLAY_TRACE(engine(), "rebirth for a gem (%d before)", GemController::Number);
    rebirthClicked_ = ui_.ClickByPath(PathOf(*rebirth));
  } else if (video && !videoAsked_) {
    AUTOPLAY_TRACE(engine(), "no gem: ask for a video");
    videoAsked_ = true;
    ui_.ClickByPath(PathOf(*video));
  }
}

void StartAutoplay(Engine& e, const std::string& seek) {
  e.Get<PlayWatcher>();
  Autoplayer& player = e.Get<Autoplayer>();
  if (!seek.empty()) player.Seek(seek);
  e.Get<TutorPlay>();
}

}  // namespace wl::app
