#include "game/hazards/airborne/CoinController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/player/PlayerController.h"

void CoinController::Start() {
  // The coin looks for the tagged character itself rather than asking the chooser.
  player.Reset(engine().FindWithTag("Player"));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
}

void CoinController::OnTriggerEnter(wl::Collider& other) {
  if (collected_) return;
  if (!airborne::IsTagged(other, "Player") && !airborne::IsTagged(other, "Plane")) return;
  collected_ = true;
  if (coinSound) coinSound->Play();
  if (playerController) playerController->UpdateScore(1);
  // It stands where the coin was; its animation rises, fades and hides it.
  if (sparkle) sparkle->SetActive(true);
  engine().Destroy(gameObject());
}

void CoinController::Describe(wl::Fields& f) {
  f.Ref("coinSound", coinSound);
  f.Object("sparkle", sparkle);
}
