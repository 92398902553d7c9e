/*
 * Counts clicks on a HUD button and, on the click after the tenth, records "WhiteNurseCard" as
 * found in the stored achievement record. Start first asks that record whether the card is already
 * held; if so it removes the button's group and leaves the handles unset, which FixedUpdate takes
 * as nothing to do. Otherwise FixedUpdate keeps the button's interactable flag in step with the
 * character's dead state.
 */
#include "game/progress/NurseButtonController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Platform.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"
#include "game/progress/AchievementListRecorder.h"

void NurseButtonController::Start() {
  wl::Store& store = engine().Get<wl::Platform>().store();
  hasNurse = AchievementListRecorder::Process(store, [this](const std::string& m) { engine().Log(m); }).Has("WhiteNurseCard");
  if (hasNurse) {
    if (wl::GameObject* group = gameObject().parent()) engine().Destroy(*group);
    return;
  }
  nurseButton = gameObject().GetComponent<wl::Button>();
  player = PlayerChooser::ChoosePlayer(engine());
  playerController = player ? player->GetComponent<PlayerController>() : nullptr;
  clickNumberString = "0";
  clickTimes = 0;
}

void NurseButtonController::FixedUpdate() {
  if (!nurseButton || !playerController) return;
  const bool alive = !playerController->onDeadState;
  if (nurseButton->interactable != alive) nurseButton->interactable = alive;
}

void NurseButtonController::OnNurseButtonClick() {
  if (clickTimesBG && !clickTimesBG->activeSelf()) clickTimesBG->SetActive(true);
  // Tested before counting: the tenth click finds 9 and shows "10", the eleventh finds 10 and
  // enables the card. The count then stays at 10, so later clicks take this branch too.
  if (clickTimes > 9) {
    wl::Store& store = engine().Get<wl::Platform>().store();
    AchievementListRecorder::Process(store, [this](const std::string& m) { engine().Log(m); })
        .EnableCard("WhiteNurseCard", store);
    return;
  }
  ++clickTimes;
  // The builder drops its first character and takes the new count: "0" -> "1" ... "9" -> "10".
  if (!clickNumberString.empty()) clickNumberString.erase(0, 1);
  // The old text is at most one digit here, since a count of 10 has returned above, so dropping
  // one character leaves nothing of it.
  clickNumberString += std::to_string(clickTimes);
  if (clickTimesText) clickTimesText->text = clickNumberString;
}

void NurseButtonController::Describe(wl::Fields& f) {
  f.Ref("clickTimesText", clickTimesText);
  f.Object("clickTimesBG", clickTimesBG);
}

const wl::MethodTable& NurseButtonController::methods() const {
  static const auto table = wl::MethodTable::Of<NurseButtonController>({
      {"OnNurseButtonClick", &NurseButtonController::OnNurseButtonClick},
  });
  return table;
}
