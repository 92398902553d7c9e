/*
 * Handles the buttons of the level choice: back swaps this page for the main menu, and the two
 * level buttons load their scenes by name.
 */
#include "game/menus/LevelSelectCanvasController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"

void LevelSelectCanvasController::OnLevelBackButtonClick() {
  gameObject().SetActive(false);
  if (mainCanvas) mainCanvas->SetActive(true);
}

void LevelSelectCanvasController::OnLevel1ButtonClick() { engine().LoadScene("Level1"); }

void LevelSelectCanvasController::OnLevel2ButtonClick() { engine().LoadScene("Level2"); }

void LevelSelectCanvasController::Describe(wl::Fields& f) { f.Object("mainCanvas", mainCanvas); }

const wl::MethodTable& LevelSelectCanvasController::methods() const {
  // Built on the first call and shared by every instance; it holds member pointers, so it is tied
  // to no particular object.
  static const auto table = wl::MethodTable::Of<LevelSelectCanvasController>({
      {"OnLevelBackButtonClick", &LevelSelectCanvasController::OnLevelBackButtonClick},
      {"OnLevel1ButtonClick", &LevelSelectCanvasController::OnLevel1ButtonClick},
      {"OnLevel2ButtonClick", &LevelSelectCanvasController::OnLevel2ButtonClick},
  });
  return table;
}
