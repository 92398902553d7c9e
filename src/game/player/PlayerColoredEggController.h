#pragma once
// The coloured egg: jumps again each time it starts to fall, with its own
// jump forces, and falls at half the usual gravity after a rebirth.
#include "game/player/PlayerController.h"

class PlayerColoredEggController : public PlayerController {
 public:
  /// Set from its tuned value on creation, after the base creation.
  float newGroundCheckRadius = 0;

  /// Share of jumpForce for a jump off the ground.
  static constexpr float kGroundJumpFactor = 0.8f;
  /// Added to jumpForce for a jump in the air.
  static constexpr float kAirJumpBonus = 60;
  static constexpr float kGravityScale = 2;

  void Awake() override;
  void Jump() override;
  void CheckAction() override;
  void EnableGravity() override;
};
