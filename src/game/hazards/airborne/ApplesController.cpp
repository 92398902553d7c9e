/*
 * Switches the group's flag by the character's distance in each physics step; the apples read that
 * flag and do the falling.
 */
#include "game/hazards/airborne/ApplesController.h"

#include "engine/Engine.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/player/PlayerChooser.h"

void ApplesController::Start() {
  playerTransform.Reset(PlayerChooser::ChoosePlayer(engine()));
  applesTransform.Reset(&gameObject());
  alive = false;
}

void ApplesController::FixedUpdate() { CheckPlayerInRange(); }

void ApplesController::CheckPlayerInRange() {
  if (!playerTransform) return;
  switch (airborne::CheckRange(airborne::Dx(gameObject(), *playerTransform), kBehind, kWake)) {
    case airborne::Range::Behind:
      if (alive) alive = false;
      break;
    case airborne::Range::Near:
      if (!alive) alive = true;
      break;
    // The flag keeps its value here: an apple group woken at dx 5 stays awake if the character
    // backs off to dx 8.
    case airborne::Range::Far:
      break;
  }
}
