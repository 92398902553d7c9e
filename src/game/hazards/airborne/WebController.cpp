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
  // Just taken out of this web by a rebirth and not yet blown: let it fly on.
  // Held again, it would be put back here by the next rebirth and die again,
  // with nothing the player could do about it.
  if (planeController && planeController->freedFrom == &gameObject()) return;
  if (planeController) {
    planeController->ForceIdle();
    planeController->transform().SetPosition(transform().position());
    planeController->heldBy.Reset(&gameObject());
  }
  if (playerController) playerController->Dead("Web");
}

void WebController::Describe(wl::Fields& f) { f.Ref("planeController", planeController); }
