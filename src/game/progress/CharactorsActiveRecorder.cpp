#include "game/progress/CharactorsActiveRecorder.h"

#include "game/progress/StoredKeys.h"
#include "game/progress/StoredRecord.h"

CharactorsActiveRecorder CharactorsActiveRecorder::Initial() {
  CharactorsActiveRecorder r;
  r.charactorsName = {"GreenHatBoy"};
  return r;
}

std::string CharactorsActiveRecorder::ToJson() const { return wl::DumpRecord(*this); }

std::optional<CharactorsActiveRecorder> CharactorsActiveRecorder::FromJson(std::string_view text, std::string* error) {
  if (text.empty()) {
    if (error) *error = "the text is empty";
    return std::nullopt;
  }
  return wl::ParseRecord<CharactorsActiveRecorder>(text, error);
}

std::optional<CharactorsActiveRecorder> CharactorsActiveRecorder::Load(wl::Store& store, const wl::LogSink& log) {
  return stored_record::Load<CharactorsActiveRecorder>(store, StoredKeys::CharactorsActive, log, "a new character list");
}
