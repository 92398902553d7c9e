/*
 * Runs one apple's cycle of wait, fall and rest. FixedUpdate follows the group's flag and
 * schedules the first drop, Drop enables the animator, and the animation's end calls Reset, which
 * schedules the next drop while the apple is still alive.
 */
#include "game/hazards/airborne/AppleController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/hazards/airborne/ApplesController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void AppleController::Start() {
  animator.Reset(gameObject().GetComponent<wl::Animator>());
  alive = false;
  apples.Reset(gameObject().GetComponentInParent<ApplesController>());
}

void AppleController::FixedUpdate() {
  if (apples && apples->alive) {
    if (!alive) {
      // Setting alive in the same step as the scheduling gives one wait per waking; otherwise
      // every physics step would start another.
      RandomDrop(kFirstMin, kFirstMax);
      alive = true;
    }
  } else {
    // Ends the cycle: Reset finds alive false and schedules nothing more. A fall already running
    // is not cut short.
    alive = false;
  }
}

void AppleController::RandomDrop(float min, float max) {
  StartSequence().Wait(random().Range(min, max)).Then([this] { Drop(); });
}

void AppleController::Drop() {
  if (animator && !animator->enabled()) animator->SetEnabled(true);
}

void AppleController::Sound() {
  if (appleSound) appleSound->Play();
}

void AppleController::Reset() {
  // The animator must be off again before the next wait ends, because Drop acts only on a disabled
  // one.
  if (animator && animator->enabled()) animator->SetEnabled(false);
  if (alive) RandomDrop(kAgainMin, kAgainMax);
}

void AppleController::OnTriggerEnter(wl::Collider& other) {
  if (!airborne::IsTagged(other, "Player")) return;
  if (wl::GameObject* p = PlayerChooser::ChoosePlayer(engine()))
    if (auto* pc = p->GetComponent<PlayerController>()) pc->Dead();
}

void AppleController::Describe(wl::Fields& f) { f.Ref("appleSound", appleSound); }

const wl::MethodTable& AppleController::methods() const {
  static const auto table = wl::MethodTable::Of<AppleController>({
      {"Sound", &AppleController::Sound},
      {"Reset", &AppleController::Reset},
      {"Drop", &AppleController::Drop},
  });
  return table;
}
