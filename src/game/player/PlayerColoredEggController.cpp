/*
 * Gives this character its own probe radius, jump forces and gravity scale, and replaces the base
 * step in the Jump state so that it can jump again in the air.
 */
#include "game/player/PlayerColoredEggController.h"

void PlayerColoredEggController::Awake() {
  PlayerController::Awake();
  newGroundCheckRadius = characterValues.groundCheckRadius;
  groundCheckRadius = newGroundCheckRadius;
}

void PlayerColoredEggController::Jump() {
  if (!canJump) return;
  // With a jumpForce of 500 this is 400 off the ground and 560 in the air.
  const float force = onGround ? jumpForce * kGroundJumpFactor : jumpForce + kAirJumpBonus;
  if (body) body->AddForce({0, force});
  if (jumpSound) jumpSound->Play();
}

void PlayerColoredEggController::CheckAction() {
  if (state != States::Jump) {
    PlayerController::CheckAction();
    return;
  }
  GetAccX();
  if (body && body->velocity().y > 0) {
    // No further jump while still rising.
    canJump = false;
  } else {
    // Falling (or level): one more jump is allowed, as often as the player presses.
    canJump = true;
    EnableJumpButton();
  }
  DisableBlowButton();
}

void PlayerColoredEggController::EnableGravity() {
  if (body && body->gravityScale() != kGravityScale) body->SetGravityScale(kGravityScale);
}
