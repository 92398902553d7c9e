#pragma once
// The white nurse: slow, with a weak puff that starts from nothing, and
// immune to kisses and droppings.
#include "game/player/PlayerController.h"

class PlayerWhiteNurseController : public PlayerController {
 public:
  // Set from her tuned values on creation.
  float newMaxSpeed = 0;
  float newPowerValueIncrement = 0;
  float newPowerValue = 0;
  float newGroundCheckRadius = 0;
  void Awake() override;
  void Love() override {}
  void EatShit() override {}
};
