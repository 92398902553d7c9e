/*
 * Sets the character's onTrippedState flag on contact and plays the stumbling sound.
 */
#include "game/hazards/ground/StickController.h"

#include "engine/Fields.h"
#include "game/hazards/ground/GroundHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void StickController::Start() {
  wl::GameObject* player = PlayerChooser::ChoosePlayer(engine());
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
}

void StickController::OnTriggerEnter(wl::Collider& other) {
  if (!ground::IsPlayer(other)) return;
  // The flag directly, as Trip() would set it.
  if (playerController && !playerController->onTrippedState) playerController->onTrippedState = true;
  // Outside the flag test, so it also sounds for a character already tripped. There is no
  // isPlaying() check: each new touch calls Play().
  if (tripSound) tripSound->Play();
}

void StickController::Describe(wl::Fields& f) { f.Ref("tripSound", tripSound); }
