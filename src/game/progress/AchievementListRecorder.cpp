#include "game/progress/AchievementListRecorder.h"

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
  if (r && r->cardsName.size() != r->cardsClickable.size()) {
    if (error)
      *error = "\"cardsName\" and \"cardsClickable\" are of unequal length (" + std::to_string(r->cardsName.size()) +
               " and " + std::to_string(r->cardsClickable.size()) + ")";
    return std::nullopt;
  }
  return r;
}

std::optional<AchievementListRecorder> AchievementListRecorder::Load(wl::Store& store, const wl::LogSink& log) {
  const std::string key = StoredKeys::AchievementListRecorder;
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
        aside + "\" and started from a new card list.");
  return std::nullopt;
}
