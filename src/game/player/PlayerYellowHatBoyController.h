#pragma once
// The yellow hat boy: quicker on his feet, and charges at half the rate to
// about the same strength.
#include "game/player/PlayerController.h"

class PlayerYellowHatBoyController : public PlayerController {
 public:
  // Set from his tuned values on creation.
  float newMaxSpeed = 0;
  float newSensitivity = 0;
  float newPowerValueIncrement = 0;
  float newPowerBarAmountIncrement = 0;
  void Awake() override;
};
