#pragma once
// The ape man: jumps higher.
#include "game/player/PlayerController.h"

class PlayerApeManController : public PlayerController {
 public:
  float newJumpForce = 900;
  void Awake() override;
};
