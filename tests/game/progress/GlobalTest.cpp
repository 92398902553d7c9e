/*
 * Checks how Global counts the launches of a calendar day and fills its static members when it is
 * created. A test sets the device date, adds a Global component for each simulated launch, and
 * compares the statics with the platform's store. The count goes on only while the stored date
 * equals today's, so the tests move the date or edit the stored keys between launches. The statics
 * outlive an engine, which is why the fixture resets them before and after its tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "game/progress/Global.h"

namespace {

class GlobalTest : public ::testing::Test {
 protected:
  void SetUp() override { wl::ResetProcessStatics(); }
  void TearDown() override { wl::ResetProcessStatics(); }

  wl::Platform& platform() { return engine.Get<wl::Platform>(); }
  wl::Store& store() { return platform().store(); }
  void SetToday(int y, int m, int d) { platform().device().SetDateOverride(wl::LocalDate{y, m, d}); }
  /// One launch: the first scene creates its Global.
  Global& Login() { return engine.CreateObject("Global").AddComponent<Global>(); }

  wl::Engine engine;
};

TEST_F(GlobalTest, SameDayCountsUpAndNextDayStartsAgain) {
  SetToday(2026, 12, 17);
  Login();
  EXPECT_EQ(Global::TodayLoginTimes, 1);
  EXPECT_EQ(store().GetString("PreviousLoginDate"), "2026:12:17");
  EXPECT_EQ(store().GetInt("TodayLoginTimes"), 1);

  // A second component in the same engine plays the next launch; the date has not moved, so the
  // count goes from 1 to 2.
  Login();
  EXPECT_EQ(Global::TodayLoginTimes, 2);
  EXPECT_EQ(store().GetInt("TodayLoginTimes"), 2);

  SetToday(2026, 12, 18);
  Login();
  EXPECT_EQ(Global::TodayLoginTimes, 1);
  EXPECT_EQ(store().GetString("PreviousLoginDate"), "2026:12:18");
  EXPECT_EQ(store().GetInt("TodayLoginTimes"), 1);
}

TEST_F(GlobalTest, StoredCountIsOnlyTrustedForTheStoredDay) {
  SetToday(2027, 1, 5);
  // A count left over from another day, and one with no date at all.
  store().SetString("PreviousLoginDate", "2027:01:04");
  // The stored date is the day before, so the 7 is dropped: this login gives 1, not 8.
  store().SetInt("TodayLoginTimes", 7);
  Login();
  EXPECT_EQ(Global::TodayLoginTimes, 1);
  store().DeleteKey("PreviousLoginDate");
  store().SetInt("TodayLoginTimes", 7);
  Login();
  EXPECT_EQ(Global::TodayLoginTimes, 1);
  EXPECT_EQ(store().GetString("PreviousLoginDate"), "2027:01:05");
  // The public operation counts a login of its own.
  EXPECT_EQ(Login().GetTodayLoginTimes(), 3);
}

TEST(GlobalFormatDate, IsZeroPaddedYearMonthDay) {
  struct Case {
    wl::LocalDate date;
    const char* text;
  };
  const Case cases[] = {
      {{2026, 12, 17}, "2026:12:17"},
      {{2027, 1, 5}, "2027:01:05"},
      {{2030, 10, 1}, "2030:10:01"},
      {{999, 9, 30}, "0999:09:30"},
  };
  for (const Case& c : cases) EXPECT_EQ(Global::FormatDate(c.date), c.text);
}

TEST_F(GlobalTest, CreationTakesTheAchievementSoundAndThePackageName) {
  SetToday(2026, 6, 1);
  ASSERT_TRUE(platform().build().SetPackageName("com.norq.windloft.tt"));
  // The sound object has to exist before Login, because Global picks it up while it is being
  // created.
  auto& sound = engine.CreateObject("AchievementSound").AddComponent<wl::AudioSource>();
  Login();
  EXPECT_EQ(Global::AchievementSound.get(), &sound);
  EXPECT_EQ(Global::PackageName, "com.norq.windloft.tt");
  EXPECT_TRUE(Global::SoundEnabled);
  EXPECT_FALSE(Global::AdsInitialized);
}

TEST_F(GlobalTest, ProcessResetRestoresTheLaunchValues) {
  // All four values differ from their launch values, so a member the reset misses fails its check
  // below.
  Global::SoundEnabled = false;
  Global::AdsInitialized = true;
  Global::PackageName = "x.y";
  Global::TodayLoginTimes = 4;
  wl::ResetProcessStatics();
  EXPECT_TRUE(Global::SoundEnabled);
  EXPECT_FALSE(Global::AdsInitialized);
  EXPECT_EQ(Global::PackageName, "");
  EXPECT_EQ(Global::TodayLoginTimes, 0);
}

}  // namespace
