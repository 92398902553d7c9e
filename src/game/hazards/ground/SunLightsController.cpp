/*
 * Waits for the character to reach the sun's x, switches the three lights on and then waits for
 * them to finish. LightController finds this component through its parent and lowers
 * `lightingLight`, so the count goes from 3 to 0.
 */
#include "game/hazards/ground/SunLightsController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/player/PlayerChooser.h"

void SunLightsController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerTransform = player;
  sunLightsTransform.Reset(&gameObject());
  startLighting = false;
  lightingLight = 3;
}

void SunLightsController::FixedUpdate() {
  CheckPlayerInRange();
  if (!startLighting) return;
  // The first light's state stands for all three.
  if (light1 && !light1->activeSelf()) {
    light1->SetActive(true);
    if (light2) light2->SetActive(true);
    if (light3) light3->SetActive(true);
  }
  if (lightingLight <= 0) engine().Destroy(gameObject());
}

void SunLightsController::CheckPlayerInRange() {
  // One-way: once lit, walking back does not undo it.
  if (!playerTransform || startLighting) return;
  if (transform().position().x <= playerTransform->transform().position().x) startLighting = true;
}

void SunLightsController::Describe(wl::Fields& f) {
  f.Object("light1", light1);
  f.Object("light2", light2);
  f.Object("light3", light3);
}
