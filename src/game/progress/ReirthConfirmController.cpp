/*
 * Switches the objects of the rebirth offer between their looks from two shared values,
 * GemController::Number and GemController::Showed. OnEnable picks the button by the gem count as
 * the panel opens; FixedUpdate then polls Showed, so a payout changes the open panel without a
 * callback. FindGemCounter also serves the rebirth button.
 */
#include "game/progress/ReirthConfirmController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/progress/GemController.h"
#include "game/progress/GemInGameController.h"

namespace {
void Show(const wl::Handle<wl::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
// An empty handle counts as not shown, and Show ignores it.
bool Shown(const wl::Handle<wl::GameObject>& o) { return o && o->activeSelf(); }
}  // namespace

GemInGameController* FindGemCounter(wl::Engine& engine, wl::Handle<GemInGameController>& field) {
  // The result is kept in the caller's own handle, so the scene is searched only while that handle
  // is empty.
  if (!field) field.Reset(engine.FindObjectOfType<GemInGameController>(true));
  return field.get();
}

GemInGameController* ReirthConfirmController::Counter() { return FindGemCounter(engine(), gemInGameController); }

void ReirthConfirmController::OnEnable() {
  if (Shown(showAdsFailed)) Show(showAdsFailed, false);
  if (GemController::Number <= 0) {
    if (!Shown(showAdsButton)) {
      Show(rebirthButton, false);
      Show(showAdsButton, true);
    }
  } else if (!Shown(rebirthButton)) {
    Show(rebirthButton, true);
    Show(showAdsButton, false);
  }
}

void ReirthConfirmController::FixedUpdate() {
  if (GemController::Showed) {
    if (Shown(showAdsButton)) {
      Show(rebirthButton, true);
      Show(showAdsButton, false);
    }
    // True only on the first step after a payout, so the counter is refreshed once and not at
    // every step.
    if (canRebirthText1 && !Shown(canRebirthText1)) {
      Show(canRebirthText1, true);
      Show(canRebirthText, false);
      if (GemInGameController* counter = Counter()) counter->UpdateNumberText();
    }
  } else if (canRebirthText && !Shown(canRebirthText)) {
    Show(canRebirthText1, false);
    Show(canRebirthText, true);
  }
}

void ReirthConfirmController::Describe(wl::Fields& f) {
  f.Ref("gemInGameController", gemInGameController);
  f.Object("rebirthButton", rebirthButton);
  f.Object("showAdsButton", showAdsButton);
  f.Object("canRebirthText", canRebirthText);
  f.Object("canRebirthText1", canRebirthText1);
  f.Object("showAdsFailed", showAdsFailed);
}
