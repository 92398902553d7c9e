#include "game/progress/AchievementListRecorder.h"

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
