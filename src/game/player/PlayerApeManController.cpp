#include "game/player/PlayerApeManController.h"

void PlayerApeManController::Awake() {
  newJumpForce = 900;
  PlayerController::Awake();
  jumpForce = newJumpForce;
}
