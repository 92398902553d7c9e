#pragma once
// The white nurse: slow, with a weak puff that starts from nothing, and
// immune to kisses and droppings.
#include "game/player/PlayerController.h"

class PlayerWhiteNurseController : public PlayerController {
 public:
  float newMaxSpeed = 3.5f;
  float newPowerValueIncrement = 1.2f;
  float newPowerValue = 0;
  float newGroundCheckRadius = 0.1f;
  void Awake() override;
  void Love() override {}
  void EatShit() override {}
};
