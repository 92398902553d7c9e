/*
 * Runs the sword's animation only near the character and kills on contact. FixedUpdate() switches
 * the animator by distance; the animation raises Stab() for the sound, while the trigger reports
 * touches separately.
 */
#include "game/hazards/ground/SwordController.h"

#include "engine/Fields.h"
#include "game/hazards/ground/GroundHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void SwordController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerTransform = player;
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  swordTransform.Reset(&gameObject());
  swordAnimator.Reset(gameObject().GetComponent<wl::Animator>());
  // Stopped here so that the blade waits for the first Near step.
  if (swordAnimator) swordAnimator->SetEnabled(false);
}

void SwordController::FixedUpdate() { CheckPlayerInRange(); }

void SwordController::CheckPlayerInRange() {
  if (!playerTransform || !swordAnimator) return;
  switch (ground::CheckRange(ground::Dx(transform(), playerTransform->transform()), kBehind, kWake)) {
    case ground::Range::Behind:
      if (swordAnimator->enabled()) swordAnimator->SetEnabled(false);
      break;
    case ground::Range::Near:
      // Enabling restarts the animation: only when it is not already running.
      if (!swordAnimator->enabled()) swordAnimator->SetEnabled(true);
      break;
    // Far changes nothing: a sword already stabbing goes on if the character retreats, and stops
    // only once it is passed.
    case ground::Range::Far: break;
  }
}

void SwordController::OnTriggerEnter(wl::Collider& other) {
  // Does not ask whether the animation is running, so touching the trigger kills at rest as well.
  if (ground::IsPlayer(other) && playerController) playerController->Dead("Sword");
}

void SwordController::Stab() {
  if (swordSound) swordSound->Play();
}

void SwordController::Describe(wl::Fields& f) { f.Ref("swordSound", swordSound); }

const wl::MethodTable& SwordController::methods() const {
  // Built once, on the first call; the name in quotes is what the animation event has to use.
  static const auto table = wl::MethodTable::Of<SwordController>({{"Stab", &SwordController::Stab}});
  return table;
}
