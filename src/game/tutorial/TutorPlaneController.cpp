#include "game/tutorial/TutorPlaneController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/tutorial/TutorWordsController.h"

namespace {
// Degrees in one radian, 180 / pi.
constexpr float kRadToDeg = 57.29578f;
}

void TutorPlaneController::Start() {
  physics_ = &engine().Get<wl::Physics>();
  groundCheckRadius = 0.4f;
  onGround = false;
  state = States::ForcedIdle;
  onForcedIdleState = true;
  windforce = 1;
  body = gameObject().GetComponent<wl::Body>();
  tutorPlaneTransform = &transform();
  // Needs the body found above; without it the call does nothing.
  DisablePhysicsSimulate();
}

void TutorPlaneController::FixedUpdate() {
  const wl::Vec2 at = groundCheck ? groundCheck->transform().position() : transform().position();
  onGround = physics_->OverlapCircle(at, groundCheckRadius, whatIsGround) != nullptr;

  // On the ground and not forced idle, the state keeps its last value: a released plane turns to
  // Fly only once it has left the ground.
  if (onForcedIdleState) state = States::ForcedIdle;
  else if (!onGround) state = States::Fly;

  if (!onForcedIdleState && state == States::Fly && body) {
    // Turned through the transform, which moves the body with it.
    transform().SetRotation(std::atan2(body->velocity().y, windforce) * kRadToDeg);
    // Happens once: wordsNumber becomes 18 below, so the test fails when the plane sinks again
    // after the puff.
    if (transform().position().y < kHangBelowY && tutorWordsController && tutorWordsController->wordsNumber == 17) {
      windforce = 0;
      body->SetVelocity({0, 0});
      // The flag alone, not ForceIdle(): the body stays simulated, so the
      // puff's trigger can still reach the hanging plane.
      onForcedIdleState = true;
      DisableGravity();
      tutorWordsController->wordsNumber = 18;
      tutorWordsController->OnWordsClick();
    }
  }

  // Horizontal speed is rewritten at each step while vertical speed is left to physics. This is
  // why the hang also sets windforce to 0: otherwise the plane would drift on.
  if (body) body->SetVelocity({windforce, body->velocity().y});
}

void TutorPlaneController::EnablePhysicsSimulate() {
  if (body && !body->simulated()) body->SetSimulated(true);
}

void TutorPlaneController::DisablePhysicsSimulate() {
  if (body && body->simulated()) body->SetSimulated(false);
}

void TutorPlaneController::EnableGravity() {
  // Only a scale of 0 is replaced, so gravity already in force is not touched.
  if (body && body->gravityScale() == 0) body->SetGravityScale(kGravityScale);
}

void TutorPlaneController::DisableGravity() {
  if (body && body->gravityScale() != 0) body->SetGravityScale(0);
}

// Unlike the hang in FixedUpdate, this takes the body out of the simulation, so it neither falls
// nor meets triggers.
void TutorPlaneController::ForceIdle() {
  if (onForcedIdleState) return;
  onForcedIdleState = true;
  DisablePhysicsSimulate();
}

void TutorPlaneController::OutOfForcedIdleState() {
  onForcedIdleState = false;
  EnablePhysicsSimulate();
}

void TutorPlaneController::Release() {
  EnablePhysicsSimulate();
  onForcedIdleState = false;
  EnablePhysicsSimulate();
}

void TutorPlaneController::Describe(wl::Fields& f) {
  f.Object("groundCheck", groundCheck);
  f.Mask("whatIsGround", whatIsGround);
  f.Ref("tutorWordsController", tutorWordsController);
}

const wl::MethodTable& TutorPlaneController::methods() const {
  static const auto table = wl::MethodTable::Of<TutorPlaneController>({
      {"EnablePhysicsSimulate", &TutorPlaneController::EnablePhysicsSimulate},
      {"DisablePhysicsSimulate", &TutorPlaneController::DisablePhysicsSimulate},
      {"EnableGravity", &TutorPlaneController::EnableGravity},
      {"DisableGravity", &TutorPlaneController::DisableGravity},
      {"ForceIdle", &TutorPlaneController::ForceIdle},
      {"OutOfForcedIdleState", &TutorPlaneController::OutOfForcedIdleState},
  });
  return table;
}
