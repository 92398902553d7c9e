/*
 * Reacts to the plane alone: it stops the plane, moves it to the web's position and kills the
 * character.
 */
#include "game/hazards/airborne/WebController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void WebController::Start() {
  wl::GameObject* p = PlayerChooser::ChoosePlayer(engine());
  playerController.Reset(p ? p->GetComponent<PlayerController>() : nullptr);
}

void WebController::OnTriggerEnter(wl::Collider& other) {
  if (!airborne::IsTagged(other, "Plane")) return;
  if (planeController) {
    planeController->ForceIdle();
    planeController->transform().SetPosition(transform().position());
  }
  // The death does not depend on the plane's handle: without a `planeController` the plane is not
  // held, but the character still dies.
  if (playerController) playerController->Dead();
}

void WebController::Describe(wl::Fields& f) { f.Ref("planeController", planeController); }
