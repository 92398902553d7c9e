/*
 * Keeps one record in memory for the whole process and mirrors it to the store as JSON. Process
 * fills it on first use from the store or from Initial, and EnableCard then changes a record and
 * writes it back. The two lists are matched by index, so they must grow and shrink together.
 */
#include "game/progress/AchievementListRecorder.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/progress/Global.h"
#include "game/progress/StoredKeys.h"
#include "game/progress/StoredRecord.h"

AchievementListRecorder AchievementListRecorder::Initial() {
  AchievementListRecorder r;
  r.cardsName = {"NoAchievementCard", "FakeNewManCard"};
  r.cardsClickable = {true, true};
  r.newCardNumber = 2;
  return r;
}

std::string AchievementListRecorder::ToJson() const { return wl::DumpRecord(*this); }

std::optional<AchievementListRecorder> AchievementListRecorder::FromJson(std::string_view text, std::string* error) {
  if (text.empty()) {
    if (error) *error = "the text is empty";
    return std::nullopt;
  }
  auto r = wl::ParseRecord<AchievementListRecorder>(text, error);
  // Later code indexes cardsClickable with positions found in cardsName, so unequal lengths are
  // rejected here.
  if (r && r->cardsName.size() != r->cardsClickable.size()) {
    if (error)
      *error = "\"cardsName\" and \"cardsClickable\" are of unequal length (" + std::to_string(r->cardsName.size()) +
               " and " + std::to_string(r->cardsClickable.size()) + ")";
    return std::nullopt;
  }
  return r;
}

std::optional<AchievementListRecorder> AchievementListRecorder::Load(wl::Store& store, const wl::LogSink& log) {
  return stored_record::Load<AchievementListRecorder>(store, StoredKeys::AchievementListRecorder, log, "a new card list");
}

namespace {
std::optional<AchievementListRecorder> gProcess;
// Initialising this constant registers the reset; afterwards the next Process call loads from the
// store again.
const bool kResetRegistered = [] {
  wl::RegisterStaticReset([] { gProcess.reset(); });
  return true;
}();
}  // namespace

bool AchievementListRecorder::Has(std::string_view name) const {
  return std::find(cardsName.begin(), cardsName.end(), name) != cardsName.end();
}

void AchievementListRecorder::DisableTwoTestCards() {
  if (!Has("NoAchievementCard")) return;
  for (const char* placeholder : {"NoAchievementCard", "FakeNewManCard"}) {
    const auto it = std::find(cardsName.begin(), cardsName.end(), placeholder);
    // Only cards still clickable were counted: from Initial the count goes 2 to 0, but with one
    // reward taken it goes 1 to 0.
    if (it != cardsName.end() && cardsClickable[static_cast<size_t>(it - cardsName.begin())]) --newCardNumber;
  }
  cardsName.clear();
  cardsClickable.clear();
}

void AchievementListRecorder::EnableCard(const std::string& name, wl::Store& store) {
  // A card already held returns here, so it is neither counted twice, stored nor sounded again.
  if (Has(name)) return;
  DisableTwoTestCards();
  cardsName.push_back(name);
  cardsClickable.push_back(true);
  ++newCardNumber;
  // Written after both lists and the count have changed, so the stored text holds them in
  // agreement.
  store.SetString(StoredKeys::AchievementListRecorder, ToJson());
  if (Global::AchievementSound) Global::AchievementSound->Play();
}

AchievementListRecorder& AchievementListRecorder::Process(wl::Store& store, const wl::LogSink& log) {
  (void)kResetRegistered;
  if (!gProcess) {
    gProcess = Load(store, log);
    if (!gProcess) {
      gProcess = Initial();
      store.SetString(StoredKeys::AchievementListRecorder, gProcess->ToJson());
    }
  }
  return *gProcess;
}

// Changes memory only; the store keeps its text until something writes it.
void AchievementListRecorder::SetProcess(AchievementListRecorder r) { gProcess = std::move(r); }
