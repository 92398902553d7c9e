/*
 * Two scene changes, listed by name in the method table so that the panel's buttons can reach
 * them; the class keeps no state.
 */
#include "game/plane/AlmostWinController.h"

#include "engine/Engine.h"

void AlmostWinController::BackToStartScreen() { engine().LoadScene("StartScreen"); }

void AlmostWinController::Restart() { engine().LoadScene("Level1"); }

const wl::MethodTable& AlmostWinController::methods() const {
  static const auto table = wl::MethodTable::Of<AlmostWinController>({
      {"BackToStartScreen", &AlmostWinController::BackToStartScreen},
      {"Restart", &AlmostWinController::Restart},
  });
  return table;
}
