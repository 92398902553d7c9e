// A level started directly (--scene Level1) finds the progress a launch
// through the start screen would have loaded, and nothing stored is replaced
// by a default.
#include <gtest/gtest.h>

#include "content/Launch.h"
#include "fixture/GameFixture.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/GemController.h"
#include "game/progress/Global.h"
#include "game/progress/StoredKeys.h"

namespace {

using wl::test::Game;

constexpr const char* kInitialCards =
    R"({"cardsName":["NoAchievementCard","FakeNewManCard"],"cardsClickable":[true,true],"newCardNumber":2})";
constexpr const char* kLaterCards =
    R"({"cardsName":["ApeManCard","TenGemsPerDayCard"],"cardsClickable":[false,true],"newCardNumber":1})";
constexpr const char* kTwoCharacters = R"({"charactorsName":["GreenHatBoy","ApeMan"]})";

TEST(ProgressBeforeLevel, StoredProgressIsLoadedAndLeftAsItWas) {
  Game g;
  g.SetDate(2026, 12, 17);
  g.store().SetInt(StoredKeys::GemNumber, 7);
  g.store().SetString(StoredKeys::AchievementListRecorder, kLaterCards);
  g.store().SetString(StoredKeys::CharactorsActive, kTwoCharacters);
  g.store().SetString(StoredKeys::ChoosenPlayer, "ApeMan");
  g.store().SetString(StoredKeys::PreviousLoginDate, "2026:12:17");
  g.store().SetInt(StoredKeys::TodayLoginTimes, 2);

  wl::content::LoadProgressBefore(g.engine(), "Level1");

  EXPECT_EQ(GemController::Number, 7);
  EXPECT_EQ(Global::TodayLoginTimes, 3);  // this launch counts as a login
  EXPECT_EQ(Global::PackageName, g.platform().build().PackageName());
  EXPECT_EQ(g.store().GetInt(StoredKeys::GemNumber), 7);
  EXPECT_EQ(g.store().GetString(StoredKeys::AchievementListRecorder), kLaterCards);
  EXPECT_EQ(g.store().GetString(StoredKeys::CharactorsActive), kTwoCharacters);
  EXPECT_EQ(g.store().GetString(StoredKeys::ChoosenPlayer), "ApeMan");
  EXPECT_EQ(g.store().GetInt(StoredKeys::TodayLoginTimes), 3);
}

TEST(ProgressBeforeLevel, FirstLaunchStoresWhatTheStartScreenWould) {
  Game g;
  g.SetDate(2027, 1, 5);
  wl::content::LoadProgressBefore(g.engine(), "Level2");

  EXPECT_EQ(GemController::Number, 3);
  EXPECT_EQ(g.store().GetInt(StoredKeys::GemNumber), 3);
  EXPECT_EQ(g.store().GetString(StoredKeys::AchievementListRecorder), kInitialCards);
  EXPECT_EQ(g.store().GetString(StoredKeys::PreviousLoginDate), "2027:01:05");
  EXPECT_EQ(g.store().GetInt(StoredKeys::TodayLoginTimes), 1);
  EXPECT_EQ(Global::TodayLoginTimes, 1);
  // The character record and the choice are made by the start screen's panels when they open.
  EXPECT_FALSE(g.store().HasKey(StoredKeys::CharactorsActive));
  EXPECT_FALSE(g.store().HasKey(StoredKeys::ChoosenPlayer));
}

TEST(ProgressBeforeLevel, TheStartScreenLoadsForItself) {
  Game g;
  g.store().SetInt(StoredKeys::GemNumber, 7);
  wl::content::LoadProgressBefore(g.engine(), "StartScreen");
  EXPECT_EQ(GemController::Number, 0);
  EXPECT_EQ(Global::TodayLoginTimes, 0);
  EXPECT_FALSE(g.store().HasKey(StoredKeys::AchievementListRecorder));
  EXPECT_FALSE(g.store().HasKey(StoredKeys::TodayLoginTimes));
}

TEST(ProgressBeforeLevel, UnreadableValuesAreKeptAndNamed) {
  Game g;
  g.store().SetString(StoredKeys::GemNumber, "seven");
  g.store().SetString(StoredKeys::AchievementListRecorder, "{\"cardsName\":[");
  wl::content::LoadProgressBefore(g.engine(), "Level1");

  // The count plays on from the first launch's, and the odd text stays where it was.
  EXPECT_EQ(GemController::Number, 3);
  EXPECT_EQ(g.store().GetString(StoredKeys::GemNumber), "seven");
  // The broken card list is copied aside before a new one is stored.
  EXPECT_EQ(g.store().GetString(std::string(StoredKeys::AchievementListRecorder) + ".unreadable"),
            "{\"cardsName\":[");
  EXPECT_EQ(g.store().GetString(StoredKeys::AchievementListRecorder), kInitialCards);
  bool gemNamed = false, cardsNamed = false;
  for (const std::string& m : g.log) {
    gemNamed = gemNamed || (m.find("\"GemNumber\"") != std::string::npos && m.find(g.store().FilePath()) != std::string::npos);
    cardsNamed = cardsNamed || m.find("\"AchievementListRecorder\"") != std::string::npos;
  }
  EXPECT_TRUE(gemNamed);
  EXPECT_TRUE(cardsNamed);
}

}  // namespace
