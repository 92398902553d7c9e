/*
 * Wakes and sleeps by distance, and passes the throw itself to the shared ThrowOff helpers. A
 * touch sets `colliding` through ThrowOff(); while the worm is awake, ThrowOffStep() carries that
 * on to the death and the landing through `collided`.
 */
#include "game/hazards/ground/SandwormController.h"

#include "engine/Fields.h"
#include "game/hazards/ground/GroundHazard.h"
#include "game/hazards/ground/ThrowOff.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void SandwormController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  playerTransform = player;
  // Left as the scene has it (switched off) until the worm first wakes.
  animator.Reset(gameObject().GetComponent<wl::Animator>());
  sandwormTransform.Reset(&gameObject());
  colliding = false;
  collided = false;
  alive = false;
}

void SandwormController::FixedUpdate() {
  // The range check runs first, so a worm that wakes in this step already handles a pending throw
  // in it.
  CheckPlayerInRange();
  if (alive && playerController) ground::ThrowOffStep(*playerController, colliding, collided, "Sandworm");
}

void SandwormController::CheckPlayerInRange() {
  if (!playerTransform) return;
  const float dx = ground::Dx(transform(), playerTransform->transform());
  // The gap between the two limits keeps the state steady. At dx 1.4 the worm wakes, at 2 it stays
  // awake because nothing changes there, and at -2.6 it sleeps.
  if (dx < kBehind) {
    if (alive) {
      alive = false;
      if (animator) animator->SetEnabled(false);
    }
  } else if (dx < kWake && !alive) {
    alive = true;
    if (animator) animator->SetEnabled(true);
  }
}

void SandwormController::OnTriggerEnter(wl::Collider& other) {
  // The worm's x decides which way the character is thrown.
  if (ground::IsPlayer(other) && playerController)
    ground::ThrowOff(*playerController, transform().position().x, colliding);
}

void SandwormController::Sound() {
  if (sandwormSound) sandwormSound->Play();
}

void SandwormController::Describe(wl::Fields& f) { f.Ref("sandwormSound", sandwormSound); }

const wl::MethodTable& SandwormController::methods() const {
  static const auto table = wl::MethodTable::Of<SandwormController>({{"Sound", &SandwormController::Sound}});
  return table;
}
