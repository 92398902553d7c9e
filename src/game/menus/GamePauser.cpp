/*
 * Stops and restarts the level's clock together with the blow and jump buttons. Start looks up
 * what the later calls need: each button's event trigger and the chosen character's controller,
 * whose onDeadState decides in resumeGame whether the buttons come back.
 */
#include "game/menus/GamePauser.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

namespace {

// Each handle is tested by itself, so a button without an event trigger is still switched.
void SwitchButton(const wl::Handle<wl::Button>& button, const wl::Handle<wl::EventTrigger>& trigger, bool on) {
  if (button) button->interactable = on;
  if (trigger) trigger->SetEnabled(on);
}

}  // namespace

void GamePauser::Start() {
  blowButtonEventTrigger.Reset(blowButton ? blowButton->gameObject().GetComponent<wl::EventTrigger>() : nullptr);
  jumpButtonEventTrigger.Reset(jumpButton ? jumpButton->gameObject().GetComponent<wl::EventTrigger>() : nullptr);
  wl::GameObject* player = PlayerChooser::ChoosePlayer(engine());
  // With no character found the handle stays empty, and resumeGame then switches the buttons on
  // unconditionally.
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
}

void GamePauser::pauseGame() {
  engine().time().timeScale = 0;
  SwitchButton(blowButton, blowButtonEventTrigger, false);
  SwitchButton(jumpButton, jumpButtonEventTrigger, false);
}

void GamePauser::resumeGame() {
  engine().time().timeScale = 1;
  // A dead character gets its way back through the rebirth offer, not the controls.
  if (playerController && playerController->onDeadState) return;
  SwitchButton(blowButton, blowButtonEventTrigger, true);
  SwitchButton(jumpButton, jumpButtonEventTrigger, true);
}

void GamePauser::Describe(wl::Fields& f) {
  f.Ref("blowButton", blowButton);
  f.Ref("jumpButton", jumpButton);
}

const wl::MethodTable& GamePauser::methods() const {
  static const auto table = wl::MethodTable::Of<GamePauser>({
      {"pauseGame", &GamePauser::pauseGame},
      {"resumeGame", &GamePauser::resumeGame},
  });
  return table;
}
