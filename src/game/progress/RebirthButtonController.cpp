/*
 * Carries out a paid rebirth: revives the character, takes one gem, stores the new count,
 * refreshes the counter and closes the offer panel. The gem state is static in GemController and
 * shared with the offer panel, so the order matters: the count changes before it is stored and
 * shown.
 */
#include "game/progress/RebirthButtonController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"
#include "game/progress/GemController.h"
#include "game/progress/GemInGameController.h"
#include "game/progress/ReirthConfirmController.h"

void RebirthButtonController::Start() {
  wl::GameObject* player = PlayerChooser::ChoosePlayer(engine());
  // With no character found the handle is emptied, and the next click searches again.
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
}

void RebirthButtonController::onRebirthButtonClick() {
  // The panel is authored inactive, so a click can come before this button's
  // first step has found the character.
  if (!playerController) Start();
  if (playerController) playerController->Rebirth();
  GemController::Number -= 1;
  // The offer panel polls this flag; clearing it brings canRebirthText back for the next offer.
  GemController::Showed = false;
  GemController::Store(engine());
  if (GemInGameController* counter = FindGemCounter(engine(), gemInGameController)) counter->UpdateNumberText();
  if (rebirthConfirm) rebirthConfirm->SetActive(false);
}

void RebirthButtonController::Describe(wl::Fields& f) {
  f.Ref("gemInGameController", gemInGameController);
  f.Object("rebirthConfirm", rebirthConfirm);
}

const wl::MethodTable& RebirthButtonController::methods() const {
  static const auto table = wl::MethodTable::Of<RebirthButtonController>({
      {"onRebirthButtonClick", &RebirthButtonController::onRebirthButtonClick},
  });
  return table;
}
