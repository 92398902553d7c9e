/*
 * Runs the about page: its back button swaps it for the main menu, and clicks on its text are
 * counted until a hidden button is uncovered.
 */
#include "game/menus/AboutCanvasController.h"

#include "engine/Fields.h"

void AboutCanvasController::Start() { debugClicked = 0; }

void AboutCanvasController::OnDisable() { debugClicked = 0; }

void AboutCanvasController::OnAboutBackButtonClick() {
  gameObject().SetActive(false);
  if (mainCanvas) mainCanvas->SetActive(true);
}

void AboutCanvasController::OnAboutContentClick() {
  // The counter stops at 2: clicks one and two raise it, and the third takes the else branch.
  if (debugClicked < 2)
    ++debugClicked;
  else if (debugButton)
    debugButton->SetActive(true);
}

void AboutCanvasController::Describe(wl::Fields& f) {
  f.Object("debugButton", debugButton);
  f.Object("mainCanvas", mainCanvas);
}

const wl::MethodTable& AboutCanvasController::methods() const {
  static const auto table = wl::MethodTable::Of<AboutCanvasController>({
      {"OnAboutBackButtonClick", &AboutCanvasController::OnAboutBackButtonClick},
      {"OnAboutContentClick", &AboutCanvasController::OnAboutContentClick},
  });
  return table;
}
