/*
 * Throws the character off when its tagged collider enters the trigger, then carries the throw
 * through in FixedUpdate. Both flags are shared with the ThrowOff helpers and hold the state
 * between steps.
 */
#include "game/hazards/ground/HedgehogController.h"

#include "game/hazards/ground/GroundHazard.h"
#include "game/hazards/ground/ThrowOff.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void HedgehogController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  playerCollider.Reset(player ? player->GetComponent<wl::Collider>() : nullptr);
  colliding = false;
  collided = false;
}

// Runs in each fixed step, with no range test, so a throw goes on after the character has left the
// trigger.
void HedgehogController::FixedUpdate() {
  if (playerController) ground::ThrowOffStep(*playerController, colliding, collided, "Hedgehog");
}

void HedgehogController::OnTriggerEnter(wl::Collider& other) {
  if (ground::IsPlayer(other) && playerController)
    ground::ThrowOff(*playerController, transform().position().x, colliding);
}
