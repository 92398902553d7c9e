/*
 * Scales the main camera's world position into positions for the two background cameras, found
 * once by child order.
 */
#include "game/plane/ParallaxController.h"

#include "engine/Engine.h"
#include "game/player/PlayerChooser.h"

void ParallaxController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  if (!player) return;
  mainCamera.Reset(player->GetChild(0));
  buildingsCamera.Reset(player->GetChild(1));
  cloudsCamera.Reset(player->GetChild(2));
  buildingsParallaxScale = 0.7f;
  cloudsParallaxScale = 0.4f;
}

void ParallaxController::FixedUpdate() {
  if (!mainCamera) return;
  const wl::Vec2 main = mainCamera->transform().position();
  // With the main camera at (10, 2), the buildings camera goes to (7, 1.4) and the clouds camera
  // to (4, 0.8).
  if (buildingsCamera) buildingsCamera->transform().SetPosition(main * buildingsParallaxScale);
  if (cloudsCamera) cloudsCamera->transform().SetPosition(main * cloudsParallaxScale);
}
