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

bool LevelSelectCanvasController::Invoke(std::string_view method, std::string_view) {
  if (method == "OnLevelBackButtonClick") return OnLevelBackButtonClick(), true;
  if (method == "OnLevel1ButtonClick") return OnLevel1ButtonClick(), true;
  if (method == "OnLevel2ButtonClick") return OnLevel2ButtonClick(), true;
  return false;
}
