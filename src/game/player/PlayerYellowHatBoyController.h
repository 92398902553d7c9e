#pragma once
// The yellow hat boy: quicker on his feet, and charges at half the rate to
// about the same strength.
#include "game/player/PlayerController.h"

class PlayerYellowHatBoyController : public PlayerController {
 public:
  float newMaxSpeed = 7;
  float newSensitivity = 60;
  float newPowerValueIncrement = 1.2f;
  float newPowerBarAmountIncrement = 0.006f;
  void Awake() override;
};
