// The settings round trip through the executable: volumes and a rebound key chosen on the
// start screen's settings panel are there at the next launch, and the achievements reset
// (the about page's hidden button) leaves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/demo/Exe.h"
#include "engine/store/TempDir.h"

namespace wl::test {
namespace {

nlohmann::json Stored(const TempDir& scratch) {
  const ExeRun run = RunExe(WINDLOFT_EXE, {"--data-dir", scratch.File("data"), "--print-settings"}, {}, scratch.path(), 60);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return nlohmann::json::parse(run.out, nullptr, false);
}

ExeRun Play(const TempDir& scratch, const std::string& script) {
  scratch.Write("script.txt", script);
  return RunExe(WINDLOFT_EXE,
                {"--headless", "--data-dir", scratch.File("data"), "--script", scratch.File("script.txt"), "--seconds", "6"},
                {}, scratch.path(), 120);
}

TEST(SettingsExe, VolumesAndAReboundKeyOutliveTheLaunchAndTheAchievementsReset) {
  TempDir scratch;
  ExeRun run = Play(scratch,
                    "1.0 click SettingsButton\n"
                    "1.2 click MusicDown\n"
                    "1.4 click EffectsDown\n"
                    "1.6 click EffectsDown\n"
                    "1.8 click BlowKey\n"
                    "2.0 key K\n"
                    "2.4 click SettingsBack\n");
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  nlohmann::json s = Stored(scratch);
  ASSERT_TRUE(s.is_object());
  EXPECT_EQ(s["MusicVolume"], 70) << s.dump();
  EXPECT_EQ(s["EffectsVolume"], 80) << s.dump();
  EXPECT_EQ(s["KeyBlow"], "K") << s.dump();
  EXPECT_TRUE(s.contains("GemNumber"));

  // The next launch: the achievements reset behind the about page's third click.
  run = Play(scratch,
             "1.0 click AboutButton\n"
             "1.2 click AboutContent\n"
             "1.4 click AboutContent\n"
             "1.6 click AboutContent\n"
             "1.8 click DebugButton\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  s = Stored(scratch);
  EXPECT_FALSE(s.contains("GemNumber")) << s.dump();
  EXPECT_FALSE(s.contains("AchievementListRecorder")) << s.dump();
  EXPECT_EQ(s["MusicVolume"], 70) << s.dump();
  EXPECT_EQ(s["EffectsVolume"], 80) << s.dump();
  EXPECT_EQ(s["KeyBlow"], "K") << s.dump();
}

}  // namespace
}  // namespace wl::test
