#include "game/player/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/plane/FinishHandler.h"
#include "game/player/PlayerController.h"

namespace {

// A critically damped spring towards `target`: no overshoot, and a target
// that moves on is followed without a kink.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

void CameraFollow::Start() {
  if (wl::Transform* parent = transform().parent()) player_.Reset(parent->gameObject().GetComponent<PlayerController>());
  finish_.Reset(engine().FindObjectOfType<FinishHandler>());
}

float CameraFollow::OrdinaryJumpHeight() const {
  if (!player_) return 0;
  const PlayerController& pc = *player_;
  const float mass = pc.body ? pc.body->mass() : 1.f;
  const float scale = pc.body ? pc.body->gravityScale() : 1.f;
  const float g = std::abs(engine().Get<wl::Physics>().gravity().y) * scale;
  if (g <= 0 || mass <= 0) return 0;
  // The jump is one step of force from standing: v = F dt / m, h = v² / 2g.
  const float v = pc.jumpForce * engine().time().fixedDeltaTime / mass;
  return v * v / (2 * g);
}

float CameraFollow::FinishTargetShift(float cameraBaseX, float& targetY) const {
  if (!finish_ || !player_ || !player_->onFinishLine || !finish_->littleGirlAppeared) return 0;
  const wl::GameObject* plane = finish_->plane.get();
  if (!plane || !plane->activeInHierarchy()) return 0;
  const auto* camera = gameObject().GetComponent<wl::Camera>();
  if (!camera) return 0;
  const wl::Vec2 p = plane->transform().position();
  const float roomX = std::max(0.f, camera->halfWidth() - kFinishInsetX);
  float shift = 0;
  if (p.x < cameraBaseX - roomX) shift = p.x - (cameraBaseX - roomX);
  if (p.x > cameraBaseX + roomX) shift = p.x - (cameraBaseX + roomX);
  // Heights in the character's terms: the camera stands (its base height
  // above the character) over the framed height.
  const float baseY = transform().localPosition().y - added_.y;
  const float roomY = std::max(0.f, camera->halfHeight() - kFinishInsetY);
  targetY = std::clamp(targetY, p.y - baseY - roomY, p.y - baseY + roomY);
  return shift;
}

void CameraFollow::FixedUpdate() {
  if (!player_) return;
  const PlayerController& pc = *player_;
  const float dt = engine().time().fixedDeltaTime;
  const float y = pc.transform().position().y;
  const bool dead = pc.onDeadState;
  // A rebirth puts the character back somewhere else: frame it there at once.
  if (!framed_ || (wasDead_ && !dead)) {
    framed_ = true;
    groundY_ = framedY_ = y;
    framedVelocity_ = 0;
  }
  wasDead_ = dead;

  float target = framedY_;
  bool rising = false;
  if (!dead) {
    // The ground probe still touches for the first moments of a jump: only a
    // character that is not moving up stands on its ground.
    const bool standing = pc.onGround && (!pc.body || pc.body->velocity().y <= kStandingRise);
    if (standing) {
      groundY_ = y;
      target = y;
    } else {
      // In the air: still while within an ordinary jump (and while falling
      // below the ground it left: a pit's death comes first, a lower ground
      // is caught up on landing); above it, follow.
      const float over = y - (groundY_ + OrdinaryJumpHeight() + kJumpMargin);
      rising = over > 0;
      target = groundY_ + std::max(0.f, over);
    }
  }
  const float baseX = pc.transform().position().x + transform().localPosition().x - added_.x;
  const float shiftTarget = FinishTargetShift(baseX, target);
  const bool finishing = pc.onFinishLine && finish_ && finish_->littleGirlAppeared;
  const float time = rising ? kRiseTime : finishing ? kFinishTime : kSettleTime;
  framedY_ = SmoothDamp(framedY_, target, framedVelocity_, time, dt);
  shiftX_ = SmoothDamp(shiftX_, shiftTarget, shiftVelocity_, kFinishTime, dt);
  if (std::abs(shiftX_ - shiftTarget) < 1e-4f && shiftTarget == 0) shiftX_ = shiftVelocity_ = 0;
  Place();
}

void CameraFollow::Update(float) {
  // Physics has moved the character since the last step: the camera, its
  // child, moved with it; put it back where the framing wants it before drawing.
  Place();
}

void CameraFollow::Place() {
  if (!player_ || !framed_) return;
  const float y = player_->transform().position().y;
  const wl::Vec2 base = transform().localPosition() - added_;
  added_ = {shiftX_, framedY_ - y};
  transform().SetLocalPosition(base + added_);
}
