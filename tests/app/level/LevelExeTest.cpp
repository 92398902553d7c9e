// The levels as a player starts them from the shell: `windloft --headless
// --scene Level1 --autoplay --seed N --report`, in a data folder of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "app/level/LevelRuns.h"
#include "game/channel/AnalyticsController.h"
#include "game/plane/FinishScreenController.h"

namespace {

using ExeRun = level_runs::Run;
using level_runs::Scratch;
using level_runs::Windloft;

struct Outcome {
  bool finished = false;  ///< at the finish line, distance 100, and the score screen shows the reported score
  std::string character;
  std::string detail;
};

Outcome Judge(const ExeRun& r) {
  Outcome o;
  if (r.exitCode != 0 || !r.report.is_object()) {
    o.detail = "exit " + std::to_string(r.exitCode) + ": " + r.err;
    return o;
  }
  const nlohmann::json& j = r.report;
  o.character = j.value("character", "");
  o.detail = j.dump();
  if (j.value("finished", false) && j.value("distance", 0) == 100 && j["finishText"].is_string() &&
      j["score"].is_number_integer())
    o.finished = j["finishText"] == FinishScreenController::ScoreText(j["score"].get<int>());
  return o;
}

Outcome Autoplay(const std::string& scene, int seed, const std::string& character = "") {
  Scratch s;
  if (!character.empty()) level_runs::WriteSettings(s.path, nlohmann::json::object(), {{"ChoosenPlayer", character}});
  return Judge(Windloft(s.path, {"--scene", scene, "--autoplay", "--seed", std::to_string(seed), "--seconds", "400"}));
}

// A run can be lost to the wind of its seed; nine seeds of ten must not be.
constexpr int kSeeds = 10, kMustFinish = 9;

// Runs `job(k, seed)` for every case k in [0, cases) and seed 1..kSeeds, two runs at a time.
template <class F> void EverySeed(int cases, F job) {
  level_runs::TwoAtATime(cases * kSeeds, [&](int i) { job(i / kSeeds, i % kSeeds + 1); });
}

TEST(LevelExe, TheBuiltInPlayerFinishesBothLevelsWithEveryCharacterForMostSeeds) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Level1", ""},           {"Level2", ""},           {"Level1", "ApeMan"},     {"Level1", "YellowHatBoy"},
      {"Level1", "WhiteNurse"}, {"Level1", "ColoredEgg"}, {"Level2", "WhiteNurse"}};
  std::vector<std::array<Outcome, kSeeds>> outcomes(cases.size());
  EverySeed(static_cast<int>(cases.size()),
            [&](int k, int seed) { outcomes[k][seed - 1] = Autoplay(cases[k].first, seed, cases[k].second); });
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].first + " " + cases[k].second);
    int finished = 0;
    std::string lost;
    for (int i = 0; i < kSeeds; ++i) {
      const Outcome& o = outcomes[k][i];
      if (o.finished) ++finished;
      else lost += "\nseed " + std::to_string(i + 1) + ": " + o.detail;
      EXPECT_EQ(o.character, cases[k].second.empty() ? "GreenHatBoy" : cases[k].second) << "seed " << i + 1;
    }
    EXPECT_GE(finished, kMustFinish) << lost;
  }
}

TEST(LevelExe, LeftAloneThePlaneLandsAndTheCharacterDies) {
  for (const char* scene : {"Level1", "Level2"}) {
    SCOPED_TRACE(scene);
    Scratch s;
    const ExeRun r = Windloft(s.path, {"--scene", scene, "--seconds", "30"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GE(r.report.value("deaths", 0), 1) << r.report.dump();
    EXPECT_EQ(r.report.value("rebirths", -1), 0);
    EXPECT_EQ(r.report.value("finished", true), false);
    EXPECT_TRUE(r.report["finishText"].is_null());
  }
}

TEST(LevelExe, StartingInALevelKeepsWhatIsStored) {
  Scratch s;
  const std::string cards =
      R"({"cardsName":["ApeManCard","TenGemsPerDayCard"],"cardsClickable":[false,true],"newCardNumber":1})";
  const std::string characters = R"({"charactorsName":["GreenHatBoy","ApeMan"]})";
  level_runs::WriteSettings(s.path, {{"GemNumber", 7}},
                            {{"AchievementListRecorder", cards}, {"CharactorsActive", characters}, {"ChoosenPlayer", "ApeMan"}});
  const ExeRun r = Windloft(s.path, {"--scene", "Level1", "--seconds", "2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.report.value("character", ""), "ApeMan");
  EXPECT_EQ(r.report.value("gems", -1), 7);

  const nlohmann::json stored = nlohmann::json::parse(level_runs::ReadWhole(s.path / "data" / "settings.json"));
  EXPECT_EQ(stored["ints"]["GemNumber"], 7);
  EXPECT_EQ(stored["ints"]["TodayLoginTimes"], 1);
  EXPECT_EQ(stored["strings"]["AchievementListRecorder"], cards);
  EXPECT_EQ(stored["strings"]["CharactorsActive"], characters);
  EXPECT_EQ(stored["strings"]["ChoosenPlayer"], "ApeMan");
  EXPECT_TRUE(stored["strings"].contains("PreviousLoginDate"));
}

// Event names in the run's analytics.jsonl, the session lines left out.
std::vector<std::string> Events(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  std::istringstream in(level_runs::ReadWhole(dir / "data" / "analytics.jsonl"));
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("event", "").rfind("session_", 0) != 0) out.push_back(j.value("event", ""));
  }
  return out;
}

int CountOf(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}

TEST(LevelExe, WithoutGemsTheBuiltInPlayerWatchesAVideoToBeReborn) {
  // A key held on the blow button from the go signal keeps the first breath
  // in: the plane comes down and the character dies with no gem to pay.
  struct Case {
    std::vector<std::string> args;
    bool reborn;
  };
  const std::vector<Case> cases = {{{}, true},
                                   {{"--ads", "none"}, false},
                                   {{"--package", "com.norq.windloft.mz"}, true},
                                   {{"--package", "com.norq.windloft.m4399", "--ads", "none"}, false},
                                   {{"--package", "com.norq.windloft.vivo", "--ads", "none"}, true}};
  struct Seen {
    ExeRun run;
    std::vector<std::string> events;
    nlohmann::json stored;
  };
  std::vector<std::array<Seen, kSeeds>> seen(cases.size());
  EverySeed(static_cast<int>(cases.size()), [&](int k, int seed) {
    Scratch s;
    level_runs::WriteSettings(s.path, {{"GemNumber", 0}}, nlohmann::json::object());
    std::ofstream(s.path / "hold.txt") << "3.5 keydown J\n";
    std::vector<std::string> args = {"--scene", "Level1", "--autoplay", "--seed", std::to_string(seed),
                                     "--seconds", "400", "--script", (s.path / "hold.txt").string()};
    args.insert(args.end(), cases[k].args.begin(), cases[k].args.end());
    Seen& out = seen[k][seed - 1];
    out.run = Windloft(s.path, args);
    out.events = Events(s.path);
    out.stored = nlohmann::json::parse(level_runs::ReadWhole(s.path / "data" / "settings.json"), nullptr, false);
  });
  for (size_t k = 0; k < cases.size(); ++k) {
    std::string name;
    for (const std::string& a : cases[k].args) name += a + " ";
    int finished = 0;
    for (int i = 0; i < kSeeds; ++i) {
      const ExeRun& r = seen[k][i].run;
      const std::vector<std::string>& events = seen[k][i].events;
      const nlohmann::json& j = r.report;
      SCOPED_TRACE(name + "seed " + std::to_string(i + 1) + " " + j.dump());
      ASSERT_EQ(r.exitCode, 0) << r.err;
      EXPECT_GE(j.value("deaths", 0), 1);
      const int watched = CountOf(events, "广告完整观看次数");
      const int rebirths = j.value("rebirths", -1);
      if (cases[k].reborn) {
        EXPECT_GE(rebirths, 1);
        EXPECT_GE(watched, 1);
        // Three gems a video, one a rebirth, from none.
        EXPECT_EQ(j.value("gems", -1), 3 * watched - rebirths);
        // Reborn, it plays on to the finish, unless the seed's wind is against it.
        if (j.value("finished", false)) {
          ++finished;
          EXPECT_EQ(CountOf(events, "退出时路程曾大于等于30的次数"), 1);
        }
      } else {
        // No video to be had: it stays dead until the run's end.
        EXPECT_EQ(rebirths, 0);
        EXPECT_EQ(watched, 0);
        EXPECT_EQ(j.value("gems", -1), 0);
        EXPECT_NEAR(j.value("gameSeconds", 0.0), 400, 0.05);
      }
      EXPECT_EQ(CountOf(events, "退出而未进入任意关卡次数"), 0);
      ASSERT_TRUE(seen[k][i].stored.is_object());
      EXPECT_EQ(seen[k][i].stored["ints"]["GemNumber"], j.value("gems", -1));
    }
    if (cases[k].reborn) EXPECT_GE(finished, kMustFinish) << name;
  }
}

TEST(LevelExe, TheQuitOfALevelRunReportsThreeDeaths) {
  // Left alone the character dies; the rebirth button is clicked whenever it
  // shows, so the stored gems decide how often it comes back.
  std::string clicks;
  for (int t = 10; t <= 80; ++t) clicks += std::to_string(t) + " click RebirthButton\n";
  for (int gems : {1, 2}) {
    SCOPED_TRACE(gems);
    Scratch s;
    level_runs::WriteSettings(s.path, {{"GemNumber", gems}}, nlohmann::json::object());
    std::ofstream(s.path / "clicks.txt") << clicks;
    const ExeRun r = Windloft(s.path, {"--scene", "Level1", "--ads", "none", "--script",
                                       (s.path / "clicks.txt").string(), "--seconds", "90"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.report.value("deaths", 0), gems + 1) << r.report.dump();
    EXPECT_EQ(r.report.value("gems", -1), 0);
    const std::vector<std::string> expected =
        gems + 1 >= 3 ? std::vector<std::string>{"退出时死亡次数大于等于3的次数"} : std::vector<std::string>{};
    EXPECT_EQ(Events(s.path), expected);
  }
}

TEST(LevelExe, WithoutAStartScreenTheQuitButtonIsRefusedAndTheLevelRunsOn) {
  // The shipped assets, less the start screen.
  Scratch s;
  namespace fs = std::filesystem;
  const fs::path shipped = fs::path(WINDLOFT_SOURCE_DIR) / "assets";
  const fs::path assets = s.path / "assets";
  fs::create_directories(assets / "scenes");
  for (const auto& e : fs::directory_iterator(shipped))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), assets / e.path().filename());
  for (const auto& e : fs::directory_iterator(shipped / "scenes"))
    if (e.path().filename() != "StartScreen.json") fs::create_symlink(e.path(), assets / "scenes" / e.path().filename());
  std::ofstream(s.path / "quit.txt") << "5 click PauseButton\n6 click PausePanel/Quit\n";

  const ExeRun r = Windloft(s.path, {"--assets", assets.string(), "--scene", "Level1", "--script",
                                     (s.path / "quit.txt").string(), "--seconds", "12"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("cannot load scene \"StartScreen\": no such scene; staying in \"Level1\""), std::string::npos)
      << r.err;
  EXPECT_EQ(r.report.value("scene", ""), "Level1");
  // Paused for one second of the twelve, then the clock runs again.
  EXPECT_NEAR(r.report.value("gameSeconds", 0.0), 11.0, 0.05);
}

}  // namespace
