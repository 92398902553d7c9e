/*
 * Exercises the device services on their own, without an engine: the date, the screen saver,
 * quitting and the debug log. Each has a fallback that the tests switch away from or back to, such
 * as the clock behind the date override and stderr behind the log sink.
 */
#include "engine/Device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ctime>

namespace wl {
namespace {

LocalDate ClockToday() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0, so 127 and 0 mean January 2027.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

TEST(Device, TodayFollowsTheOverrideThenTheClock) {
  Device d;
  d.SetDateOverride(LocalDate{2027, 1, 5});
  EXPECT_EQ(d.Today(), (LocalDate{2027, 1, 5}));

  d.SetDateOverride(std::nullopt);
  LocalDate before = ClockToday();
  LocalDate today = d.Today();
  LocalDate after = ClockToday();  // midnight may pass between the two
  EXPECT_TRUE(today == before || today == after);
}

TEST(Device, KeepScreenOnDrivesSdlScreenSaverOnceVideoIsUp) {
  Device d;
  d.KeepScreenOn(false);  // video is down: only the flag
  EXPECT_FALSE(d.ScreenKeptOn());

  // The dummy driver needs no display. The hint must be set before video starts, as that is when
  // SDL picks its driver.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // SDL turns the screen saver off when video starts; the kept flag wins.
  d.ApplyScreenSaver();
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  d.KeepScreenOn(true);
  EXPECT_TRUE(d.ScreenKeptOn());
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  d.KeepScreenOn(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  d.KeepScreenOn(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(Device, QuitGoesThroughTheEnginesHandler) {
  Device d;
  d.Quit();  // no handler yet: recorded, nothing else
  EXPECT_TRUE(d.QuitRequested());
  int calls = 0;
  d.SetQuitHandler([&] { ++calls; });
  // The count of one also shows that the earlier quit is not replayed to a handler set later.
  d.Quit();
  EXPECT_EQ(calls, 1);
}

TEST(Device, DebugLogGoesToStderrWithAPrefixOrToTheSink) {
  Device d;
  testing::internal::CaptureStderr();
  d.DebugLog("尚未接入其他广告SDK");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[windloft] 尚未接入其他广告SDK\n");

  std::vector<std::string> lines;
  d.SetDebugLogSink([&](const std::string& l) { lines.push_back(l); });
  d.DebugLog("hello");
  // The sink gets the bare text, with neither prefix nor newline.
  EXPECT_EQ(lines, std::vector<std::string>{"hello"});
}

}  // namespace
}  // namespace wl
