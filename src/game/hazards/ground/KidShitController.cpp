/*
 * Hides the dropping at the start and, when the character's own object touches it, recycles it and
 * soils the character.
 */
#include "game/hazards/ground/KidShitController.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void KidShitController::Start() {
  gameObject().SetActive(false);
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
}

void KidShitController::OnCollisionEnter(const wl::Collision& c) {
  if (!player || c.gameObject != player.get()) return;
  // Back to the front of the pool, so this dropping is the next one fetched.
  transform().SetAsFirstSibling();
  gameObject().SetActive(false);
  if (playerController) playerController->EatShit();
}
