/*
 * The heart is switched off, not destroyed, after calling Love() on the character, so the same
 * object can be activated for another flight.
 */
#include "game/hazards/ground/KissHeartController.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void KissHeartController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  // With no character found the handle stays empty, and a touch merely hides the heart.
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  gameObject().SetActive(false);
}

void KissHeartController::OnTriggerEnter(wl::Collider& other) {
  if (!airborne::IsTagged(other, "Player")) return;
  if (playerController) playerController->Love();
  gameObject().SetActive(false);
}
