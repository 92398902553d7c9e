/*
 * Holds the gem count, stores each reward, and switches between the main menu and the video offer.
 * Start loads the count and builds the text; from then on UpdateNumberText swaps the digits
 * whenever Number has moved away from preNumber.
 */
#include "game/progress/GemController.h"

#include <climits>

#include "engine/Fields.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "game/channel/AdsController.h"
#include "game/player/NumberText.h"
#include "game/progress/StoredKeys.h"

int GemController::Number = 0;
bool GemController::Showed = false;

namespace {
const bool kResetRegistered = [] {
  // These values must match the initial ones above, so that a reset run begins like a fresh
  // process.
  wl::RegisterStaticReset([] {
    GemController::Number = 0;
    GemController::Showed = false;
  });
  return true;
}();

constexpr int kFirstLaunchGems = 3;

// The count stops at the top of its range: a stored count near it plus a
// reward once wrapped to a large negative count (a mended fault).
int Plus(int number, int gems) { return number > INT_MAX - gems ? INT_MAX : number + gems; }
}  // namespace

void GemController::Store(wl::Engine& engine) {
  engine.Get<wl::Platform>().store().SetInt(StoredKeys::GemNumber, Number);
}

void GemController::Add3Gem(wl::Engine& engine) {
  // Plus caps the sum: a count of INT_MAX - 1 becomes INT_MAX instead of overflowing.
  Number = Plus(Number, 3);
  Store(engine);
  Showed = true;
}

void GemController::Add10Gem(wl::Engine& engine) {
  Number = Plus(Number, 10);
  Store(engine);
}

void GemController::LoadNumber(wl::Engine& engine) {
  wl::Store& store = engine.Get<wl::Platform>().store();
  const std::string key = StoredKeys::GemNumber;
  // Only a value held as a number counts here; HasKey below then catches a key that holds
  // something else.
  if (store.ints().count(key)) {
    Number = store.GetInt(key);
  } else if (store.HasKey(key)) {
    // Store is not called in this branch, which is what leaves the text in place.
    Number = kFirstLaunchGems;
    engine.Log("Stored \"" + key + "\" in " + store.FilePath() + " holds text, not a number; playing with " +
               std::to_string(kFirstLaunchGems) + " gems and leaving the stored value as it is.");
  } else {
    Number = kFirstLaunchGems;
    Store(engine);
  }
}

void GemController::Start() {
  (void)kResetRegistered;
  LoadNumber(engine());
  numberTextString = "X " + std::to_string(Number);
  built_ = true;
  if (numberText) numberText->SetText(numberTextString);
  preNumber = Number;
}

// May run before Start, when there is no text yet; built_ turns that call into a no-op.
void GemController::OnEnable() { UpdateNumberText(); }

void GemController::UpdateNumberText() {
  if (!built_ || preNumber == Number) return;
  // preNumber must match the digits in the text, since they are what gets replaced: with preNumber
  // 3 and Number 6, "X 3" becomes "X 6".
  ReplaceNumber(numberTextString, std::to_string(preNumber), std::to_string(Number));
  if (numberText) numberText->SetText(numberTextString);
  preNumber = Number;
}

void GemController::OnAddButtonClick() {
  if (showVideoConfirmCanvas) showVideoConfirmCanvas->SetActive(true);
  if (mainCanvas) mainCanvas->SetActive(false);
  // Opening the offer clears the flag, so an earlier payout does not count for this one.
  if (Showed) Showed = false;
}

void GemController::OnOKButtonClick() { AdsController::RequestRewardedVideo(engine(), showAdsFailed.get()); }

void GemController::OnBackButtonClick() {
  if (mainCanvas) mainCanvas->SetActive(true);
  if (showVideoConfirmCanvas) showVideoConfirmCanvas->SetActive(false);
  Showed = false;
}

void GemController::Describe(wl::Fields& f) {
  f.Object("mainCanvas", mainCanvas);
  f.Object("showVideoConfirmCanvas", showVideoConfirmCanvas);
  f.Object("showAdsFailed", showAdsFailed);
  f.Ref("numberText", numberText);
}

const wl::MethodTable& GemController::methods() const {
  static const auto table = wl::MethodTable::Of<GemController>({
      {"UpdateNumberText", &GemController::UpdateNumberText},
      {"OnAddButtonClick", &GemController::OnAddButtonClick},
      {"OnOKButtonClick", &GemController::OnOKButtonClick},
      {"OnBackButtonClick", &GemController::OnBackButtonClick},
  });
  return table;
}
