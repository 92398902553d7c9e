#pragma once
// The ape man: jumps higher.
#include "game/player/PlayerController.h"

class PlayerApeManController : public PlayerController {
 public:
  /// Set from its tuned values on creation.
  float newJumpForce = 0;
  void Awake() override;
};
