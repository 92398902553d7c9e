#include "game/hazards/airborne/FanController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/player/PlayerChooser.h"

void FanController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerBody.Reset(player ? player->GetComponent<wl::Body>() : nullptr);
  planeBody.Reset(plane ? plane->GetComponent<wl::Body>() : nullptr);
}

// The physics reports the first step of a contact as its beginning and only
// the later ones as its continuing; the draught pushes on every one of them.
void FanController::OnTriggerEnter(wl::Collider& other) { Push(other); }
void FanController::OnTriggerStay(wl::Collider& other) { Push(other); }

void FanController::Push(wl::Collider& other) {
  if (airborne::IsTagged(other, "Player")) {
    if (playerBody) playerBody->AddForce(kPush);
  } else if (airborne::IsTagged(other, "Plane")) {
    if (planeBody) planeBody->AddForce(kPush);
  }
}

void FanController::Describe(wl::Fields& f) { f.Object("plane", plane); }
