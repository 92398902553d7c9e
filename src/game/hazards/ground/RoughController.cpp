/*
 * Keeps the character's onRough flag in step with this area's trigger. The flag is set on the
 * controller found in Start(); the collider only tells whether the character is the one touching.
 */
#include "game/hazards/ground/RoughController.h"

#include "game/hazards/ground/GroundHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void RoughController::Start() {
  wl::GameObject* player = PlayerChooser::ChoosePlayer(engine());
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
}

void RoughController::OnTriggerEnter(wl::Collider& other) {
  if (ground::IsPlayer(other) && playerController) playerController->onRough = true;
}

void RoughController::OnTriggerExit(wl::Collider& other) {
  if (ground::IsPlayer(other) && playerController) playerController->onRough = false;
}
