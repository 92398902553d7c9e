/*
 * Turns the distance to the character into `alive`, then makes the animator's enabled state follow
 * it. The running animation calls StartSound() by the name registered in methods().
 */
#include "game/hazards/ground/MashroomController.h"

#include "engine/Fields.h"
#include "game/hazards/ground/GroundHazard.h"
#include "game/player/PlayerChooser.h"

void MashroomController::Start() {
  animator.Reset(gameObject().GetComponent<wl::Animator>());
  mashroomTransform.Reset(&gameObject());
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerTransform = player;
  alive = false;
}

void MashroomController::FixedUpdate() {
  CheckPlayerInRange();
  if (!animator) return;
  // The animator is touched only when its state differs from `alive`, not on every step.
  if (alive && !animator->enabled()) animator->SetEnabled(true);
  else if (!alive && animator->enabled()) animator->SetEnabled(false);
}

void MashroomController::CheckPlayerInRange() {
  if (!playerTransform) return;
  switch (ground::CheckRange(ground::Dx(transform(), playerTransform->transform()), kBehind, kWake)) {
    case ground::Range::Behind: alive = false; break;
    case ground::Range::Near: alive = true; break;
    // Far keeps the last state: a mushroom that has woken stays awake if the character backs away,
    // and sleeps only once it is left behind.
    case ground::Range::Far: break;
  }
}

void MashroomController::StartSound() {
  if (gasSound && !gasSound->isPlaying()) gasSound->Play();
}

void MashroomController::Describe(wl::Fields& f) { f.Ref("gasSound", gasSound); }

const wl::MethodTable& MashroomController::methods() const {
  static const auto table = wl::MethodTable::Of<MashroomController>({{"StartSound", &MashroomController::StartSound}});
  return table;
}
