/*
 * Keeps a button's animation matched to the character name in the store and opens the selection
 * canvas on a click. Awake finds the animator before OnEnable runs, because OnEnable calls
 * InitChoosenPlayer, which uses it. The method table also exposes InitChoosenPlayer by name, so
 * the look can be refreshed without enabling the button again.
 */
#include "game/progress/PlayerButtonController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Platform.h"
#include "game/progress/StoredKeys.h"

void PlayerButtonController::Awake() { animator = gameObject().GetComponent<wl::Animator>(); }

// Read again at each enabling, not once in Start, so a choice stored while the button was hidden
// shows when it returns.
void PlayerButtonController::OnEnable() { InitChoosenPlayer(); }

void PlayerButtonController::InitChoosenPlayer() {
  wl::Store& store = engine().Get<wl::Platform>().store();
  choosenPlayer = store.HasKey(StoredKeys::ChoosenPlayer) ? store.GetString(StoredKeys::ChoosenPlayer) : "";
  // With no name stored, or an empty one, the default is written back, so later readers of the key
  // find a name. The animator is left with the controller it already has.
  if (choosenPlayer.empty()) {
    choosenPlayer = "GreenHatBoy";
    store.SetString(StoredKeys::ChoosenPlayer, choosenPlayer);
    return;
  }
  const std::string* controller = choosenPlayer == "GreenHatBoy"    ? &greenHatBoyAnimatorController
                                  : choosenPlayer == "ApeMan"       ? &apeManAnimatorController
                                  : choosenPlayer == "YellowHatBoy" ? &yellowHatBoyAnimatorController
                                  : choosenPlayer == "WhiteNurse"   ? &whiteNurseAnimatorController
                                  : choosenPlayer == "ColoredEgg"   ? &coloredEggAnimatorController
                                                                    : nullptr;
  // A name outside the five, or a character whose path was left empty, keeps the current
  // controller.
  if (controller && animator && !controller->empty())
    animator->SetController(*controller);
}

void PlayerButtonController::OnPlayerButtonClick() {
  if (charactorSelectCanvas) charactorSelectCanvas->SetActive(true);
  // Hiding the parent hides this button with it; showing the parent again leads back through
  // OnEnable.
  if (wl::GameObject* parent = gameObject().parent()) parent->SetActive(false);
}

void PlayerButtonController::Describe(wl::Fields& f) {
  f.Object("charactorSelectCanvas", charactorSelectCanvas);
  f.String("greenHatBoyAnimatorController", greenHatBoyAnimatorController);
  f.String("apeManAnimatorController", apeManAnimatorController);
  f.String("yellowHatBoyAnimatorController", yellowHatBoyAnimatorController);
  f.String("whiteNurseAnimatorController", whiteNurseAnimatorController);
  f.String("coloredEggAnimatorController", coloredEggAnimatorController);
}

const wl::MethodTable& PlayerButtonController::methods() const {
  static const auto table = wl::MethodTable::Of<PlayerButtonController>({
      {"InitChoosenPlayer", &PlayerButtonController::InitChoosenPlayer},
      {"OnPlayerButtonClick", &PlayerButtonController::OnPlayerButtonClick},
  });
  return table;
}
