#include "game/progress/AchievementListRecorder.h"

AchievementListRecorder AchievementListRecorder::Initial() {
  AchievementListRecorder r;
  r.cardsName = {"NoAchievementCard", "FakeNewManCard"};
  r.cardsClickable = {true, true};
  r.newCardNumber = 2;
  return r;
}

std::string AchievementListRecorder::ToJson() const { return wl::DumpRecord(*this); }

std::optional<AchievementListRecorder> AchievementListRecorder::FromJson(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return wl::ParseRecord<AchievementListRecorder>(text);
}

