#include "game/menus/AboutCanvasController.h"

#include "engine/Fields.h"

void AboutCanvasController::Start() { debugClicked = 0; }

void AboutCanvasController::OnDisable() { debugClicked = 0; }

void AboutCanvasController::OnAboutBackButtonClick() {
  gameObject().SetActive(false);
  if (mainCanvas) mainCanvas->SetActive(true);
}

void AboutCanvasController::OnAboutContentClick() {
  if (debugClicked < 2)
    ++debugClicked;
  else if (debugButton)
    debugButton->SetActive(true);
}

void AboutCanvasController::Describe(wl::Fields& f) {
  f.Object("debugButton", debugButton);
  f.Object("mainCanvas", mainCanvas);
}

bool AboutCanvasController::Invoke(std::string_view method, std::string_view) {
  if (method == "OnAboutBackButtonClick") return OnAboutBackButtonClick(), true;
  if (method == "OnAboutContentClick") return OnAboutContentClick(), true;
  return false;
}
