/*
 * Runs a meeting that ends the level visit. Start removes the object if "YellowHatBoyCard" is
 * already held, and otherwise finds the chosen character. A collision with that character stops
 * the plane, saves the card and sets startChat; FixedUpdate waits on that flag and holds the
 * character still once he is on the ground. The found button then leads to the start screen.
 */
#include "game/progress/YellowHatBoyComeOnStageController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "game/menus/DidNotPlayButtonController.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"
#include "game/progress/AchievementListRecorder.h"

void YellowHatBoyComeOnStageController::Start() {
  wl::Store& store = engine().Get<wl::Platform>().store();
  beFound = AchievementListRecorder::Process(store, [this](const std::string& m) { engine().Log(m); }).Has("YellowHatBoyCard");
  if (beFound) {
    engine().Destroy(gameObject());
    return;
  }
  startChat = false;
  player = PlayerChooser::ChoosePlayer(engine());
  playerController = player ? player->GetComponent<PlayerController>() : nullptr;
}

void YellowHatBoyComeOnStageController::OnCollisionEnter(const wl::Collision& c) {
  // Compared with the chosen character's own object and not by tag, so bumps from other objects do
  // nothing.
  if (!player || c.gameObject != player.get()) return;
  // The flag also guards repeats: a second bump finds it set and leaves the plane alone.
  if (planeController && !planeController->onForcedIdleState) {
    planeController->onForcedIdleState = true;
    planeController->DisablePhysicsSimulate();
  }
  startChat = true;
  // The card is saved at the bump, before the landing, so it is kept even if the found button is
  // never clicked.
  wl::Store& store = engine().Get<wl::Platform>().store();
  AchievementListRecorder::Process(store, [this](const std::string& m) { engine().Log(m); })
      .EnableCard("YellowHatBoyCard", store);
}

void YellowHatBoyComeOnStageController::FixedUpdate() {
  // The bump can happen in mid-air; forcing idle is put off until the character stands on the
  // ground.
  if (!startChat || !playerController || !playerController->onGround) return;
  if (playerController->spriteRenderer) playerController->spriteRenderer->flipX = true;
  // This part runs again at every step while he stands there, so ForceIdle is called only if the
  // state is not yet set.
  if (!playerController->onForcedIdleState) playerController->ForceIdle();
  playerController->DisableBlowButton();
  playerController->DisableJumpButton();
  if (didNotPlayButtonController) didNotPlayButtonController->DisableDidNotPlayButton();
  if (foundButton && !foundButton->activeSelf()) foundButton->SetActive(true);
}

void YellowHatBoyComeOnStageController::OnFoundButtonClick() { engine().LoadScene("StartScreen"); }

void YellowHatBoyComeOnStageController::Describe(wl::Fields& f) {
  f.Ref("didNotPlayButtonController", didNotPlayButtonController);
  f.Ref("planeController", planeController);
  f.Object("foundButton", foundButton);
}

const wl::MethodTable& YellowHatBoyComeOnStageController::methods() const {
  static const auto table = wl::MethodTable::Of<YellowHatBoyComeOnStageController>({
      {"OnFoundButtonClick", &YellowHatBoyComeOnStageController::OnFoundButtonClick},
  });
  return table;
}
