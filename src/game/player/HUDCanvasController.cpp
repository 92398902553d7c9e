/*
 * Passes the jump and blow buttons on to the character and keeps the charge of the coming puff.
 * While the character inhales, its fixed step calls IncreasePower(); a release starts the blow,
 * hands the strength to the plane and scales the puff. The charge outlasts the release and is
 * emptied by ResetPower(), which the character calls when the puff is hidden and on rebirth.
 */
#include "game/player/HUDCanvasController.h"

#include "engine/Fields.h"
#include "game/channel/AnalyticsController.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void HUDCanvasController::Start() {
  AnalyticsController::GamePlayed = true;
  player = PlayerChooser::ChoosePlayer(engine());
  playerController = player ? player->GetComponent<PlayerController>() : nullptr;
  planeController = plane ? plane->GetComponent<PlaneController>() : nullptr;
  air = player ? player->Find("Air") : nullptr;
  powerValueImage = powerBar ? powerBar->GetComponent<wl::Image>() : nullptr;
  // Copies of the character's tuning, which its Awake() must have set by now.
  if (playerController) {
    powerValue = playerController->powerValue;
    powerValueIncrement = playerController->powerValueIncrement;
    powerBarAmountIncrement = playerController->powerBarAmountIncrement;
  }
  powerBarAmount = 0;
}

void HUDCanvasController::OnJumpButtonPress() {
  if (playerController) playerController->Jump();
}

// The character's own step enables the button again once it stands on the ground and is not
// rising.
void HUDCanvasController::OnJumpButtonRelease() {
  if (playerController) playerController->DisableJumpButton();
}

void HUDCanvasController::OnBlowButtonPress() {
  if (playerController) playerController->Inhale();
}

void HUDCanvasController::OnBlowButtonRelease() {
  if (playerController) playerController->Blow();
  // Even a release that started no blow hands over the strength and resizes the puff.
  if (planeController) planeController->GetPower(powerValue);
  if (air) {
    wl::Transform& t = air->transform();
    const wl::Vec2 s = t.localScale();
    // The formula builds on the present scale, which ResetPower() puts back to 1. From there a
    // half full bar gives 1 * 0.5 * 1.3 + 1 = 1.65.
    t.SetLocalScale({s.x * powerBarAmount * kAirScalePerCharge + 1, s.y * powerBarAmount * kAirScalePerCharge + 1});
  }
}

void HUDCanvasController::IncreasePower() {
  // Tested before the step is added, so the last step may pass 1: with steps of 0.3 the bar goes
  // 0.9, 1.2 and stops.
  if (powerBarAmount >= 1) return;
  powerBarAmount += powerBarAmountIncrement;
  if (powerValueImage) powerValueImage->fillAmount = powerBarAmount;
  powerValue += powerValueIncrement;
}

void HUDCanvasController::ResetPower() {
  powerBarAmount = 0;
  if (powerValueImage) powerValueImage->fillAmount = 0;
  // Back to the character's base strength, not to zero, so an uncharged puff still has some.
  if (playerController) powerValue = playerController->powerValue;
  if (air) air->transform().SetLocalScale({1, 1});
}

void HUDCanvasController::Describe(wl::Fields& f) {
  f.Object("plane", plane);
  f.Object("powerBar", powerBar);
}

const wl::MethodTable& HUDCanvasController::methods() const {
  static const auto table = wl::MethodTable::Of<HUDCanvasController>({
      {"OnJumpButtonPress", &HUDCanvasController::OnJumpButtonPress},
      {"OnJumpButtonRelease", &HUDCanvasController::OnJumpButtonRelease},
      {"OnBlowButtonPress", &HUDCanvasController::OnBlowButtonPress},
      {"OnBlowButtonRelease", &HUDCanvasController::OnBlowButtonRelease},
      {"IncreasePower", &HUDCanvasController::IncreasePower},
      {"ResetPower", &HUDCanvasController::ResetPower},
  });
  return table;
}
