/*
 * Adjusts the chosen character's cameras when the active scene is Level2 and leaves other scenes
 * as they are.
 */
#include "game/menus/Level2Corrector.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "game/player/PlayerChooser.h"

void Level2Corrector::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  currentScene = engine().activeSceneName();
  if (currentScene != "Level2" || !player) return;
  // Child order matters: index 0 is taken as the main camera, index 2 as the clouds camera.
  if (wl::GameObject* mainCamera = player->GetChild(0)) {
    wl::Transform& t = mainCamera->transform();
    t.SetPosition(t.position() - wl::Vec2{0, 0.966f});
  }
  if (wl::GameObject* clouds = player->GetChild(2))
    if (auto* camera = clouds->GetComponent<wl::Camera>())
      camera->backgroundColor = wl::Color{199 / 255.f, 163 / 255.f, 225 / 255.f, 1};
}
