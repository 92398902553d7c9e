#include "game/plane/AlmostWinController.h"

#include "engine/Engine.h"

void AlmostWinController::BackToStartScreen() { engine().LoadScene("StartScreen"); }

void AlmostWinController::Restart() { engine().LoadScene("Level1"); }

bool AlmostWinController::Invoke(std::string_view method, std::string_view) {
  if (method == "BackToStartScreen") return BackToStartScreen(), true;
  if (method == "Restart") return Restart(), true;
  return false;
}
