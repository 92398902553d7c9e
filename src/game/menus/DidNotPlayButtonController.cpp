/*
 * Drives the pause button and its panel, with GamePauser doing the actual freezing. Pressing the
 * button hides an open rebirth offer, disables the button, shows the panel and stops the clock;
 * going back undoes these steps. Between the two, onRebirthConfirmShowed remembers whether the
 * offer has to return.
 */
#include "game/menus/DidNotPlayButtonController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Platform.h"
#include "game/menus/GamePauser.h"

void DidNotPlayButtonController::Awake() { button_.Reset(gameObject().GetComponent<wl::Button>()); }

void DidNotPlayButtonController::Start() {
  onRebirthConfirmShowed = false;
  DisableDidNotPlayButton();
  if (ExitOrQuitButtons) ExitOrQuitButtons->SetActive(false);
}

void DidNotPlayButtonController::OnDidNotPlayButtonClick() {
  // The offer would sit on top of the panel; it comes back on the way out.
  if (rebirthConfirm && rebirthConfirm->activeSelf()) {
    // Set only when the offer was really open, so going back does not open one that was not there.
    onRebirthConfirmShowed = true;
    rebirthConfirm->SetActive(false);
  }
  DisableDidNotPlayButton();
  if (ExitOrQuitButtons) ExitOrQuitButtons->SetActive(true);
  if (pauser) pauser->pauseGame();
}

void DidNotPlayButtonController::OnExitButtonClick() { engine().Get<wl::Platform>().device().Quit(); }

void DidNotPlayButtonController::OnQuitButtonClick() {
  engine().LoadScene("StartScreen");
  // The load happens at the end of the frame; the start screen must not inherit a frozen clock.
  if (pauser) pauser->resumeGame();
}

void DidNotPlayButtonController::OnBackToGameButtonClick() {
  // The flag is cleared as it is used, so it covers a single pause: a later pause without an offer
  // brings none back.
  if (onRebirthConfirmShowed) {
    onRebirthConfirmShowed = false;
    if (rebirthConfirm) rebirthConfirm->SetActive(true);
  }
  EnableDidNotPlayButton();
  if (ExitOrQuitButtons) ExitOrQuitButtons->SetActive(false);
  if (pauser) pauser->resumeGame();
}

// Both switches write only when the state differs and skip a missing button, so calling one twice
// has no further effect.
void DidNotPlayButtonController::DisableDidNotPlayButton() {
  if (button_ && button_->interactable) button_->interactable = false;
}

void DidNotPlayButtonController::EnableDidNotPlayButton() {
  if (button_ && !button_->interactable) button_->interactable = true;
}

void DidNotPlayButtonController::Describe(wl::Fields& f) {
  f.Object("ExitOrQuitButtons", ExitOrQuitButtons);
  f.Ref("pauser", pauser);
  f.Object("rebirthConfirm", rebirthConfirm);
}

const wl::MethodTable& DidNotPlayButtonController::methods() const {
  // Built on the first call and then shared by every instance.
  static const auto table = wl::MethodTable::Of<DidNotPlayButtonController>({
      {"OnDidNotPlayButtonClick", &DidNotPlayButtonController::OnDidNotPlayButtonClick},
      {"OnExitButtonClick", &DidNotPlayButtonController::OnExitButtonClick},
      {"OnQuitButtonClick", &DidNotPlayButtonController::OnQuitButtonClick},
      {"OnBackToGameButtonClick", &DidNotPlayButtonController::OnBackToGameButtonClick},
      {"DisableDidNotPlayButton", &DidNotPlayButtonController::DisableDidNotPlayButton},
      {"EnableDidNotPlayButton", &DidNotPlayButtonController::EnableDidNotPlayButton},
  });
  return table;
}
