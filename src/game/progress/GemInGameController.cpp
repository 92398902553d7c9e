#include "game/progress/GemInGameController.h"

#include "engine/Fields.h"
#include "game/player/NumberText.h"
#include "game/progress/GemController.h"

void GemInGameController::Start() {
  numberTextString = "X " + std::to_string(GemController::Number);
  if (numberText) numberText->SetText(numberTextString);
  preNumber = GemController::Number;
}

void GemInGameController::UpdateNumberText() {
  // Called before the first step (a witch at the very start) the builder is
  // not there yet; build it so the swap below has the right digits to replace.
  if (numberTextString.empty()) numberTextString = "X " + std::to_string(preNumber);
  ReplaceNumber(numberTextString, std::to_string(preNumber), std::to_string(GemController::Number));
  if (numberText) numberText->SetText(numberTextString);
  preNumber = GemController::Number;
  if (numberAnimation) numberAnimation->Play();
}

void GemInGameController::Describe(wl::Fields& f) {
  f.Ref("numberAnimation", numberAnimation);
  f.Ref("numberText", numberText);
}

const wl::MethodTable& GemInGameController::methods() const {
  static const auto table = wl::MethodTable::Of<GemInGameController>({
      {"UpdateNumberText", &GemInGameController::UpdateNumberText},
  });
  return table;
}
