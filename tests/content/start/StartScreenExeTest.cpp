// The start screen and the gem loop through the real executable: a fresh
// data folder, the stored login count, and a scripted death paid for with a
// gem or a video.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/demo/Exe.h"

namespace wl::test {
namespace {

// Launches the game as a separate process and judges it by its exit code, its output and the files
// it leaves behind. Each test gets its own scratch folder, and the data folder inside it is what
// carries progress from one launch to the next. Settings() starts the program again just to print
// what is stored, and Count() reads the analytics log directly. Clicks come from a timed script,
// so the times in it have to fit the length of the run.
class StartScreenExe : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (std::filesystem::temp_directory_path() / "windloft-start-XXXXXX").string();
    // mkdtemp writes the real name over the X characters, so it needs the string's own buffer, and
    // the path is copied only afterwards.
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    scratch = t;
    data = scratch + "/data";
  }
  void TearDown() override {
    // With an error code the removal reports trouble instead of throwing during clean-up.
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }

  ExeRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--mute", "--data-dir", data});
    return RunExe(WINDLOFT_EXE, args, {}, scratch);
  }
  nlohmann::json Settings() {
    const ExeRun r = Run({"--print-settings"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return nlohmann::json::parse(r.out);
  }
  std::string Script(const std::string& text) {
    const std::string path = scratch + "/script.txt";
    std::ofstream(path) << text;
    return path;
  }
  int Count(const std::string& event) {
    // The log holds one JSON object per line. If the file was never written the loop does not run
    // and the count is 0.
    std::ifstream in(data + "/analytics.jsonl");
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && nlohmann::json::parse(line)["event"] == event) ++n;
    return n;
  }
  static std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The date takes ten characters and a closing null, as in "2026:12:17", so 16 bytes are
    // enough.
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y:%m:%d", &tm);
    return buf;
  }

  std::string scratch, data;
};

TEST_F(StartScreenExe, AFreshFolderStartsOnTheStartScreenAndCountsTodaysLogins) {
  const ExeRun first = Run({"--seconds", "1", "--report", "-", "--screenshot", scratch + "/start.png"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(nlohmann::json::parse(first.out)["scene"], "StartScreen");
  nlohmann::json s = Settings();
  EXPECT_EQ(s["GemNumber"], 3);
  EXPECT_EQ(s["PreviousLoginDate"], Today());
  EXPECT_EQ(s["TodayLoginTimes"], 1);
  EXPECT_EQ(Count("退出而未进入任意关卡次数"), 1);

  ASSERT_EQ(Run({"--seconds", "0.5"}).exitCode, 0);
  // Two plain launches give 2 although Settings() ran in between, so printing the settings does
  // not count as a login.
  EXPECT_EQ(Settings()["TodayLoginTimes"], 2);

  // The title ribbon's red across the top middle, the sky around it.
  std::string error;
  const auto pic = Picture::Load(scratch + "/start.png", &error);
  ASSERT_TRUE(pic) << error;
  // Red above 180 with green below 110 picks out the ribbon, while white or pale sky fails on its
  // green.
  EXPECT_GT(pic->Count({440, 40, 840, 120}, [](uint32_t p) { return Picture::R(p) > 180 && Picture::G(p) < 110; }), 4000);
}

TEST_F(StartScreenExe, ADeathInLevelOnePaidWithAGemIsStored) {
  // The level is left alone until second 25, by which time the plane must be down and the rebirth
  // panel open. A fresh folder starts with 3 gems, so one rebirth leaves 2.
  const ExeRun r = Run({"--seconds", "28", "--script",
                        Script("0.5 click StartButton\n1.0 click Level1Button\n25 click RebirthButton\n")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Settings()["GemNumber"], 2);
  EXPECT_EQ(Count("退出而未进入任意关卡次数"), 0);
}

TEST_F(StartScreenExe, WithoutGemsTheVideoPaysOnlyWhenWatchedToItsEnd) {
  struct Case {
    const char* name;
    const char* package;
    const char* afterVideo;  // script line(s) while the film runs
    int gems;
    int watched;
  };
  const Case cases[] = {
      {"tt, watched", "com.norq.windloft.tt", "", 2, 1},
      {"android, closed", "com.norq.windloft.android", "26 click VideoClose\n", 0, 0},
      {"m4399, watched", "com.norq.windloft.m4399", "", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty data folder with 0 gems, so the analytics counts do not add
    // up across cases.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::ofstream(data + "/settings.json") << R"({"version":1,"ints":{"GemNumber":0},"strings":{}})";
    // The film starts at 25 and lasts 2 seconds, so the close click at 26 falls in the middle of
    // it and the rebirth click at 29 comes after its end. The gems are read after that last click.
    const std::string script = std::string("0.5 click StartButton\n1.0 click Level1Button\n25 click ShowAdsButton\n") +
                               c.afterVideo + "29 click RebirthButton\n";
    const ExeRun r = Run({"--package", c.package, "--video-seconds", "2", "--seconds", "30", "--script", Script(script)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Settings()["GemNumber"], c.gems);
    EXPECT_EQ(Count("广告完整观看次数"), c.watched);
  }
}

}  // namespace
}  // namespace wl::test
