/*
 * Sorts a contact by the other side's tag, harms the character or the plane through controllers
 * looked up in Start, then starts the burst. The bomb's object stays until the animation calls
 * Disappear by name.
 */
#include "game/hazards/airborne/CoinBombController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void CoinBombController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  planeController.Reset(plane ? plane->GetComponent<PlaneController>() : nullptr);
  animator.Reset(gameObject().GetComponent<wl::Animator>());
}

void CoinBombController::OnTriggerEnter(wl::Collider& other) {
  if (airborne::IsTagged(other, "Player")) {
    // A missing controller skips only the harm; the burst below still runs.
    if (playerController) playerController->Dead();
  } else if (airborne::IsTagged(other, "Plane")) {
    if (planeController) planeController->Disappear();
  } else if (!airborne::IsTagged(other, "RoadBlockTrap")) {
    return;  // not one that sets it off: the bomb stays armed
  }
  if (explodeSound) explodeSound->Play();
  // The parameter stays true, so a further contact during the burst repeats the harm and the sound
  // but leaves this value as it is.
  if (animator) animator->SetBool("exploding", true);
}

// Removal waits for this call because the animator sits on the bomb's own object and would go with
// it.
void CoinBombController::Disappear() { engine().Destroy(gameObject()); }

void CoinBombController::Describe(wl::Fields& f) {
  f.Object("plane", plane);
  f.Ref("explodeSound", explodeSound);
}

const wl::MethodTable& CoinBombController::methods() const {
  static const auto table = wl::MethodTable::Of<CoinBombController>({
      {"Disappear", &CoinBombController::Disappear},
  });
  return table;
}
