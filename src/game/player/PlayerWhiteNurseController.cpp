#include "game/player/PlayerWhiteNurseController.h"

void PlayerWhiteNurseController::Awake() {
  newMaxSpeed = 3.5f;
  newPowerValueIncrement = 1.2f;
  newPowerValue = 0;
  newGroundCheckRadius = 0.1f;
  PlayerController::Awake();
  maxSpeed = newMaxSpeed;
  powerValueIncrement = newPowerValueIncrement;
  powerValue = newPowerValue;
  groundCheckRadius = newGroundCheckRadius;
}
