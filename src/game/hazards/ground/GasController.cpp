#include "game/hazards/ground/GasController.h"

#include "game/hazards/ground/GroundHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void GasController::Start() { FindPlayer(); }

void GasController::FindPlayer() {
  wl::GameObject* player = PlayerChooser::ChoosePlayer(engine());
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
}

void GasController::OnTriggerEnter(wl::Collider& other) {
  if (!ground::IsPlayer(other)) return;
  // A cloud the mushroom's animation puffs out mid-step meets the character
  // in that same step, before its own first step has come.
  if (!started()) FindPlayer();
  if (playerController) playerController->EatShit();
}
