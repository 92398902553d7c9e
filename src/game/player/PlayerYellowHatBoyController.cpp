#include "game/player/PlayerYellowHatBoyController.h"

void PlayerYellowHatBoyController::Awake() {
  newMaxSpeed = 7;
  newSensitivity = 60;
  newPowerValueIncrement = 1.2f;
  newPowerBarAmountIncrement = 0.006f;
  PlayerController::Awake();
  maxSpeed = newMaxSpeed;
  sensitivity = newSensitivity;
  powerValueIncrement = newPowerValueIncrement;
  powerBarAmountIncrement = newPowerBarAmountIncrement;
}
