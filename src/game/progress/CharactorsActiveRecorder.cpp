/*
 * Keeps the list of unlocked characters in one process-wide record and mirrors it to the store as
 * JSON. Process loads it on first use, while SetProcess replaces it with a record the caller has
 * already loaded.
 */
#include "game/progress/CharactorsActiveRecorder.h"

#include <algorithm>

#include "engine/Engine.h"

#include "game/progress/StoredKeys.h"
#include "game/progress/StoredRecord.h"

CharactorsActiveRecorder CharactorsActiveRecorder::Initial() {
  CharactorsActiveRecorder r;
  r.charactorsName = {"GreenHatBoy"};
  return r;
}

std::string CharactorsActiveRecorder::ToJson() const { return wl::DumpRecord(*this); }

std::optional<CharactorsActiveRecorder> CharactorsActiveRecorder::FromJson(std::string_view text, std::string* error) {
  // Empty text is caught before parsing so that it gets its own message; a null error pointer just
  // drops the message.
  if (text.empty()) {
    if (error) *error = "the text is empty";
    return std::nullopt;
  }
  return wl::ParseRecord<CharactorsActiveRecorder>(text, error);
}

std::optional<CharactorsActiveRecorder> CharactorsActiveRecorder::Load(wl::Store& store, const wl::LogSink& log) {
  return stored_record::Load<CharactorsActiveRecorder>(store, StoredKeys::CharactorsActive, log, "a new character list");
}

namespace {
std::optional<CharactorsActiveRecorder> gProcess;
const bool kResetRegistered = [] {
  // Emptying the optional makes the next Process call read the store again.
  wl::RegisterStaticReset([] { gProcess.reset(); });
  return true;
}();
}  // namespace

bool CharactorsActiveRecorder::Has(std::string_view name) const {
  return std::find(charactorsName.begin(), charactorsName.end(), name) != charactorsName.end();
}

void CharactorsActiveRecorder::EnableCharactor(const std::string& name, wl::Store& store) {
  // A repeated unlock returns early, so names stay unique and nothing is written.
  if (Has(name)) return;
  charactorsName.push_back(name);
  store.SetString(StoredKeys::CharactorsActive, ToJson());
}

// The reference points into gProcess, so it must not be kept across a static reset.
CharactorsActiveRecorder& CharactorsActiveRecorder::Process(wl::Store& store, const wl::LogSink& log) {
  (void)kResetRegistered;
  if (!gProcess) {
    gProcess = Load(store, log);
    if (!gProcess) {
      gProcess = Initial();
      store.SetString(StoredKeys::CharactorsActive, gProcess->ToJson());
    }
  }
  return *gProcess;
}

void CharactorsActiveRecorder::SetProcess(CharactorsActiveRecorder r) { gProcess = std::move(r); }
