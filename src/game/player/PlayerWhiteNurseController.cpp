/*
 * The tuned values are assigned after the base Awake runs, so whatever it sets for these four
 * fields, the character's own numbers stand.
 */
#include "game/player/PlayerWhiteNurseController.h"

void PlayerWhiteNurseController::Awake() {
  newMaxSpeed = characterValues.maxSpeed;
  newPowerValueIncrement = characterValues.powerValueIncrement;
  newPowerValue = characterValues.powerValue;
  newGroundCheckRadius = characterValues.groundCheckRadius;
  PlayerController::Awake();
  maxSpeed = newMaxSpeed;
  powerValueIncrement = newPowerValueIncrement;
  powerValue = newPowerValue;
  groundCheckRadius = newGroundCheckRadius;
}
