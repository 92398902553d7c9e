/*
 * Copies four tuned values into members first, then assigns them after the base Awake, so that
 * call cannot leave other numbers in them.
 */
#include "game/player/PlayerYellowHatBoyController.h"

void PlayerYellowHatBoyController::Awake() {
  newMaxSpeed = characterValues.maxSpeed;
  newSensitivity = characterValues.sensitivity;
  newPowerValueIncrement = characterValues.powerValueIncrement;
  newPowerBarAmountIncrement = characterValues.powerBarAmountIncrement;
  PlayerController::Awake();
  maxSpeed = newMaxSpeed;
  sensitivity = newSensitivity;
  powerValueIncrement = newPowerValueIncrement;
  powerBarAmountIncrement = newPowerBarAmountIncrement;
}
