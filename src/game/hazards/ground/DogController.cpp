/*
 * Keeps the dog's animator off until the character is near, then lets bark and animation run while
 * a touch kills. The animation ends the dog's life by raising Disappear, so the dog can't vanish
 * before it has woken.
 */
#include "game/hazards/ground/DogController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/ground/GroundHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void DogController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  animator.Reset(gameObject().GetComponent<wl::Animator>());
  if (animator) animator->SetEnabled(false);
}

void DogController::FixedUpdate() { CheckPlayerInRange(); }

void DogController::CheckPlayerInRange() {
  // With the dog at x 10, a character at 8.6 gives 1.4 and wakes it, while 8.5 gives exactly 1.5
  // and does not.
  if (!player) return;
  // No behind threshold: a dog the character has passed goes on barking.
  if (ground::Dx(transform(), player->transform()) >= kWake) return;
  if (dogSound && !dogSound->isPlaying()) dogSound->Play();
  if (animator && !animator->enabled()) animator->SetEnabled(true);
}

void DogController::OnTriggerEnter(wl::Collider& other) {
  if (ground::IsPlayer(other) && playerController) playerController->Dead("Dog");
}

void DogController::Disappear() { engine().Destroy(gameObject()); }

void DogController::Describe(wl::Fields& f) { f.Ref("dogSound", dogSound); }

const wl::MethodTable& DogController::methods() const {
  static const auto table = wl::MethodTable::Of<DogController>({{"Disappear", &DogController::Disappear}});
  return table;
}
