/*
 * Removes the egg if its card is already in the achievement record, and otherwise enters the card
 * on the player's first touch. The start screen's card click later turns that card into the
 * character.
 */
#include "game/progress/ColoredEggOnStageController.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"
#include "game/progress/AchievementListRecorder.h"

void ColoredEggOnStageController::Start() {
  wl::Store& store = engine().Get<wl::Platform>().store();
  beFound = AchievementListRecorder::Process(store, [this](const std::string& m) { engine().Log(m); }).Has("ColoredEggCard");
  if (beFound) {
    engine().Destroy(gameObject());
    return;
  }
  player = PlayerChooser::ChoosePlayer(engine());
  playerController = player ? player->GetComponent<PlayerController>() : nullptr;
}

void ColoredEggOnStageController::OnTriggerEnter(wl::Collider& other) {
  // Destruction may still be pending when another contact arrives; this check keeps that contact
  // from entering the card again.
  if (!other.gameObject().CompareTag("Player") || gameObject().destroyRequested()) return;
  wl::Store& store = engine().Get<wl::Platform>().store();
  AchievementListRecorder::Process(store, [this](const std::string& m) { engine().Log(m); })
      .EnableCard("ColoredEggCard", store);
  engine().Destroy(gameObject());
}
