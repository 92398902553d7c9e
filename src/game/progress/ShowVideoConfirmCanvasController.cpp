/*
 * Polls GemController::Showed at each fixed step and swaps two texts to match, so a payout shows
 * while the panel is open. Opening the panel also hides a failure message left from before.
 */
#include "game/progress/ShowVideoConfirmCanvasController.h"

#include "engine/Fields.h"
#include "game/progress/GemController.h"

void ShowVideoConfirmCanvasController::OnEnable() {
  if (showAdsFailed && showAdsFailed->activeSelf()) showAdsFailed->SetActive(false);
}

void ShowVideoConfirmCanvasController::FixedUpdate() {
  wl::GameObject* offer = showVideoConfirmText.get();
  wl::GameObject* paid = showVideoConfirmText1.get();
  if (GemController::Showed) {
    // Acts only when the wanted text is not yet active, so the swap happens once per change.
    if (paid && !paid->activeSelf()) {
      paid->SetActive(true);
      if (offer) offer->SetActive(false);
    }
  } else if (offer && !offer->activeSelf()) {
    offer->SetActive(true);
    if (paid) paid->SetActive(false);
  }
}

void ShowVideoConfirmCanvasController::Describe(wl::Fields& f) {
  f.Object("showVideoConfirmText", showVideoConfirmText);
  f.Object("showVideoConfirmText1", showVideoConfirmText1);
  f.Object("showAdsFailed", showAdsFailed);
}
