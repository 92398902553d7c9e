/*
 * Moves one light spot around the character on animation events and removes it when its count runs
 * out. Appear() lowers `times` and jumps; FixedUpdate() sees the count go negative, reports the
 * end to the parent's SunLightsController and destroys the spot.
 */
#include "game/hazards/ground/LightController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Physics.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/hazards/ground/SunLightsController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void LightController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerTransform = player;
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  lightTransform.Reset(&gameObject());
  wl::GameObject* sun = gameObject().parent();
  sunLightsController.Reset(sun ? sun->GetComponent<SunLightsController>() : nullptr);
  // The first place comes from the Jump() below. Four Appear() calls take `times` through 3, 2, 1,
  // 0; the fifth makes it -1, and the next fixed step ends the spot.
  times = 4;
  Jump();
}

void LightController::Jump() {
  if (!playerTransform) return;
  const float r = random().Range(kBehind, kAhead);
  // Only x changes: with the character at 20, the spot lands between 10 and 25 at its own height.
  transform().SetPosition({playerTransform->transform().position().x + r, transform().position().y});
}

void LightController::Appear() {
  times -= 1;
  Jump();
}

void LightController::FixedUpdate() {
  if (times >= 0) return;
  if (sunLightsController) sunLightsController->lightingLight -= 1;
  engine().Destroy(gameObject());
}

void LightController::OnTriggerEnter(wl::Collider& other) {
  if (!airborne::IsTagged(other, "Player")) return;
  // A blinder that is already on is left alone, so the sound does not start again.
  if (!blinder || blinder->activeSelf()) return;
  if (!playerController || playerController->onDeadState) return;
  if (player && player->name() == kImmune) return;
  blinder->SetActive(true);
  if (blindSound) blindSound->Play();
}

void LightController::Describe(wl::Fields& f) {
  f.Object("blinder", blinder);
  f.Ref("blindSound", blindSound);
}

const wl::MethodTable& LightController::methods() const {
  static const auto table = wl::MethodTable::Of<LightController>({
      {"Appear", &LightController::Appear},
  });
  return table;
}
