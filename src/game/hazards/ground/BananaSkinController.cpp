/*
 * Hides the skin at the start, then on the character's touch returns it to the front of its
 * siblings and marks the character as tripped.
 */
#include "game/hazards/ground/BananaSkinController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Physics.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void BananaSkinController::Start() {
  gameObject().SetActive(false);
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
}

void BananaSkinController::OnCollisionEnter(const wl::Collision& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("Player")) return;
  transform().SetAsFirstSibling();
  gameObject().SetActive(false);
  // The skin is already recycled by now, so a missing PlayerController costs only the trip and its
  // sound.
  if (!playerController) return;
  if (!playerController->onTrippedState) {
    if (tripSound) tripSound->Play();
    playerController->onTrippedState = true;
  }
}

void BananaSkinController::Describe(wl::Fields& f) { f.Ref("tripSound", tripSound); }
