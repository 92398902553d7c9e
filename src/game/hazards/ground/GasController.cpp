#include "game/hazards/ground/GasController.h"

#include "game/hazards/ground/GroundHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void GasController::Start() {
  wl::GameObject* player = PlayerChooser::ChoosePlayer(engine());
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
}

void GasController::OnTriggerEnter(wl::Collider& other) {
  if (ground::IsPlayer(other) && playerController) playerController->EatShit();
}
