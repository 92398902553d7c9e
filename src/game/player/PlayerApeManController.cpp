/*
 * Applies the tuned jump force after base creation, which overwrites jumpForce.
 */
#include "game/player/PlayerApeManController.h"

void PlayerApeManController::Awake() {
  newJumpForce = characterValues.jumpForce;
  PlayerController::Awake();
  jumpForce = newJumpForce;
}
