/*
 * Reloads the running level when the active scene is Level1 or Level2; any other scene stays as it
 * is.
 */
#include "game/plane/ReplayButtonController.h"

#include "engine/Engine.h"
#include "game/progress/GemController.h"

void ReplayButtonController::OnReplayButtonClick() {
  // The flag is static and outlives the scene load, so it is cleared by hand.
  GemController::Showed = false;
  const std::string& scene = engine().activeSceneName();
  if (scene == "Level1")
    engine().LoadScene("Level1");
  else if (scene == "Level2")
    engine().LoadScene("Level2");
}

const wl::MethodTable& ReplayButtonController::methods() const {
  static const auto table = wl::MethodTable::Of<ReplayButtonController>({
      {"OnReplayButtonClick", &ReplayButtonController::OnReplayButtonClick},
  });
  return table;
}
