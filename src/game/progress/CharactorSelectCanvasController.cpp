/*
 * Fills the character panel from the unlocked-character record and keeps the player's choice until
 * the back button stores it. Awake finds the list and the pool by path, and must run before
 * OnEnable, which moves toggles between them. Start then marks the stored choice and hides the
 * panel, so the panel has to begin active for this setup to happen. Highlight handlers change only
 * choosenPlayer in memory.
 */
#include "game/progress/CharactorSelectCanvasController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Platform.h"
#include "engine/UI.h"
#include "game/progress/CharactorsActiveRecorder.h"
#include "game/progress/StoredKeys.h"

void CharactorSelectCanvasController::Awake() {
  wl::Store& store = engine().Get<wl::Platform>().store();
  choosenPlayer = store.HasKey(StoredKeys::ChoosenPlayer) ? store.GetString(StoredKeys::ChoosenPlayer) : "";
  charactorsList = gameObject().Find("CharactorsScroller/CharactorsList");
  charactorsListTransform = charactorsList ? &charactorsList->transform() : nullptr;
  charactorsPool = gameObject().Find("CharactorsPool");
  charactorsPoolTransform = charactorsPool ? &charactorsPool->transform() : nullptr;
}

// Rereads the store each time the panel is enabled. EnableCharactor stores an unlock at once, so a
// character won from a card is picked up here.
void CharactorSelectCanvasController::OnEnable() { InitCharactorsList(); }

void CharactorSelectCanvasController::Start() {
  // Runs after the list is filled, because the chosen toggle is looked up in the list and not in
  // the pool.
  if (charactorsList)
    if (wl::GameObject* chosen = charactorsList->Find(choosenPlayer))
      if (auto* toggle = chosen->GetComponent<wl::Toggle>()) toggle->SetIsOn(true);
  gameObject().SetActive(false);
}

void CharactorSelectCanvasController::InitCharactorsList() {
  wl::Store& store = engine().Get<wl::Platform>().store();
  auto loaded = CharactorsActiveRecorder::Load(store, [this](const std::string& m) { engine().Log(m); });
  if (!loaded) {
    loaded = CharactorsActiveRecorder::Initial();
    store.SetString(StoredKeys::CharactorsActive, loaded->ToJson());
  }
  // Keeps the process-wide record equal to what was just read, so a later SaveCharactorsList
  // writes this list.
  CharactorsActiveRecorder::SetProcess(*loaded);
  charactorsNumber = static_cast<int32_t>(loaded->charactorsName.size());
  if (!charactorsPool || !charactorsList) return;
  for (const std::string& name : loaded->charactorsName) {
    // Only direct children of the pool: one already moved is in the list.
    for (wl::Transform* child : charactorsPoolTransform->children()) {
      if (child->gameObject().name() != name) continue;
      child->SetParent(charactorsListTransform, true);
      // Suppose the list holds GreenHatBoy and the record names GreenHatBoy, then ApeMan. The
      // first is no longer in the pool and is passed over; the second goes to the end, which keeps
      // the order of unlocking.
      child->SetAsLastSibling();
      // The pool's children have just changed, so the walk over them stops.
      break;
    }
  }
}

void CharactorSelectCanvasController::OnGreenHatBoyHighlight() { choosenPlayer = "GreenHatBoy"; }
void CharactorSelectCanvasController::OnApeManHighlight() { choosenPlayer = "ApeMan"; }
void CharactorSelectCanvasController::OnYellowHatBoyHighlight() { choosenPlayer = "YellowHatBoy"; }
void CharactorSelectCanvasController::OnWhiteNurseHighlight() { choosenPlayer = "WhiteNurse"; }
void CharactorSelectCanvasController::OnColoredEggHighlight() { choosenPlayer = "ColoredEgg"; }

// The one place in this class that stores the choice; highlighting a character without coming
// through here leaves the stored value as it was.
void CharactorSelectCanvasController::OnCharactorSelectBackButtonClick() {
  engine().Get<wl::Platform>().store().SetString(StoredKeys::ChoosenPlayer, choosenPlayer);
  if (mainCanvas) mainCanvas->SetActive(true);
  gameObject().SetActive(false);
}

// Writes the process-wide record, not the order of the toggles in the scene.
void CharactorSelectCanvasController::SaveCharactorsList() {
  wl::Store& store = engine().Get<wl::Platform>().store();
  store.SetString(StoredKeys::CharactorsActive,
                  CharactorsActiveRecorder::Process(store, [this](const std::string& m) { engine().Log(m); }).ToJson());
}

void CharactorSelectCanvasController::Describe(wl::Fields& f) { f.Object("mainCanvas", mainCanvas); }

const wl::MethodTable& CharactorSelectCanvasController::methods() const {
  using C = CharactorSelectCanvasController;
  static const auto table = wl::MethodTable::Of<C>({
      {"InitCharactorsList", &C::InitCharactorsList},
      {"OnGreenHatBoyHighlight", &C::OnGreenHatBoyHighlight},
      {"OnApeManHighlight", &C::OnApeManHighlight},
      {"OnYellowHatBoyHighlight", &C::OnYellowHatBoyHighlight},
      {"OnWhiteNurseHighlight", &C::OnWhiteNurseHighlight},
      {"OnColoredEggHighlight", &C::OnColoredEggHighlight},
      {"OnCharactorSelectBackButtonClick", &C::OnCharactorSelectBackButtonClick},
      {"SaveCharactorsList", &C::SaveCharactorsList},
  });
  return table;
}
