#include "game/progress/CharactorsActiveRecorder.h"

#include "game/progress/StoredKeys.h"

namespace {

// Copies an unreadable stored value under a key of its own that is not yet
// taken, so that neither this one nor an earlier copy is ever overwritten.
std::string KeepAside(wl::Store& store, const std::string& key, const std::string& text) {
  std::string aside = key + ".unreadable";
  for (int n = 2; store.HasKey(aside); ++n) aside = key + ".unreadable-" + std::to_string(n);
  store.SetString(aside, text);
  return aside;
}

}  // namespace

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
  const std::string key = StoredKeys::CharactorsActive;
  if (!store.HasKey(key)) return std::nullopt;
  std::string text, why;
  if (store.ints().count(key)) {
    text = std::to_string(store.GetInt(key));
    why = "it holds a number, not the record's text";
  } else {
    text = store.GetString(key);
    if (text.empty()) return std::nullopt;
    if (auto r = FromJson(text, &why)) return r;
  }
  const std::string aside = KeepAside(store, key, text);
  if (log)
    log("Stored \"" + key + "\" in " + store.FilePath() + " cannot be read (" + why + "); kept its text under \"" +
        aside + "\" and started from a new character list.");
  return std::nullopt;
}
