// The achievement cards' whole loop as a player has it, on the real
// executable, each from a fresh data folder: find a card (the tutorial played
// to its end, or the built-in player sent after a level's finder), open the
// achievements on the start screen and click the card, choose its character
// in the panel and go back, start Level1 through the menus: that character
// plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/level/LevelRuns.h"

namespace {

using level_runs::Scratch;
using level_runs::Windloft;

struct Loop {
  const char* character;                 ///< "" for a card that unlocks none
  const char* card;
  std::vector<std::string> findArgs;     ///< the run that finds the card
  const char* foundIn;                   ///< the scene that run ends in
};

bool Holds(const nlohmann::json& list, const std::string& name) {
  return list.is_array() && std::find(list.begin(), list.end(), name) != list.end();
}

// The menus by script: the card in the achievements, the character in its
// panel and back, then Level1 from the level list.
std::string MenusScript(const Loop& l) {
  std::string s = "1.0 click AchievementsToggle\n2.0 click " + std::string(l.card) + "\n2.5 click AchievementsToggle\n";
  if (*l.character) {
    s += "3.5 click PlayerButton\n4.0 click " + std::string(l.character) + "\n4.5 click CharactorSelectBackButton\n";
    s += "5.0 click StartButton\n5.5 click Level1Button\n";
  }
  return s;
}

const Loop kLoops[] = {
    {"ApeMan", "ApeManCard", {"--scene", "Tutor", "--autoplay", "--seconds", "45"}, "Tutor"},
    {"YellowHatBoy", "YellowHatBoyCard", {"--scene", "Level1", "--autoplay", "--seek", "yellowhatboy", "--seconds", "30"}, "StartScreen"},
    {"WhiteNurse", "WhiteNurseCard", {"--scene", "Level1", "--autoplay", "--seek", "nurse", "--seconds", "15"}, "Level1"},
    {"ColoredEgg", "ColoredEggCard", {"--scene", "Level1", "--autoplay", "--seek", "egg", "--seconds", "40"}, "Level1"},
    {"", "TenGemsPerDayCard", {"--scene", "Level1", "--autoplay", "--seek", "dailygems", "--seconds", "60"}, "Level1"},
};

TEST(CardsLoopExe, EachCardFromItsFinderToItsCharacterInLevel1) {
  constexpr int n = static_cast<int>(std::size(kLoops));
  std::vector<std::string> failures(n);
  level_runs::TwoAtATime(n, [&](int i) {
    const Loop& l = kLoops[i];
    Scratch dir;
    std::string& why = failures[static_cast<size_t>(i)];
    const level_runs::Run found = Windloft(dir.path, l.findArgs, 120);
    const nlohmann::json& f = found.report;
    if (found.exitCode != 0 || !f.is_object()) {
      why = "finding: exit " + std::to_string(found.exitCode) + ": " + found.err;
      return;
    }
    if (f.value("scene", "") != l.foundIn || !Holds(f["cards"], l.card) ||
        (std::string(l.foundIn) == "Tutor" && f.value("tutorLine", 0) != 20)) {
      why = "finding: " + f.dump();
      return;
    }
    const std::filesystem::path script = dir.path / "menus.txt";
    std::ofstream(script) << MenusScript(l);
    const level_runs::Run played =
        Windloft(dir.path, {"--autoplay", "--script", script.string(), "--seconds", "20"}, 120);
    const nlohmann::json& p = played.report;
    if (played.exitCode != 0 || !p.is_object()) {
      why = "playing: exit " + std::to_string(played.exitCode) + ": " + played.err;
      return;
    }
    if (*l.character) {
      if (p.value("scene", "") != "Level1" || p.value("character", "") != l.character || !Holds(p["unlocked"], l.character))
        why = "playing: " + p.dump();
    } else if (p.value("gems", 0) != 3 + 10) {
      // The daily card unlocks no one: its click gives ten gems to the three of a first launch.
      why = "the card's click: " + p.dump();
    }
  });
  for (int i = 0; i < n; ++i) EXPECT_EQ(failures[static_cast<size_t>(i)], "") << kLoops[i].card;
}

TEST(CardsLoopExe, EverySeekFindsItsCardInBothLevelsAndWithoutOneNoneIsTaken) {
  struct Case {
    const char* level;
    const char* seek;  ///< "" for none
    const char* card;  ///< the record's one card after the run; "" for the two placeholders
  };
  const Case cases[] = {
      {"Level1", "", ""},
      {"Level2", "", ""},
      {"Level2", "egg", "ColoredEggCard"},
      {"Level2", "dailygems", "TenGemsPerDayCard"},
      {"Level2", "yellowhatboy", "YellowHatBoyCard"},
      {"Level2", "nurse", "WhiteNurseCard"},
  };
  constexpr int n = static_cast<int>(std::size(cases));
  std::vector<std::string> failures(n);
  level_runs::TwoAtATime(n, [&](int i) {
    const Case& c = cases[i];
    Scratch dir;
    std::vector<std::string> args{"--scene", c.level, "--autoplay", "--seconds", *c.seek ? "80" : "400"};
    if (*c.seek) args.insert(args.end(), {"--seek", c.seek});
    const level_runs::Run r = Windloft(dir.path, args, 300);
    const nlohmann::json& j = r.report;
    const nlohmann::json want = *c.card ? nlohmann::json::array({c.card})
                                        : nlohmann::json::array({"NoAchievementCard", "FakeNewManCard"});
    // Left alone, the player finishes the level and leaves every finder where it is.
    if (r.exitCode != 0 || !j.is_object() || j["cards"] != want || (!*c.seek && !j.value("finished", false)) ||
        j["unlocked"] != nlohmann::json::array({"GreenHatBoy"}))
      failures[static_cast<size_t>(i)] = "exit " + std::to_string(r.exitCode) + ": " + j.dump() + " " + r.err;
  });
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(failures[static_cast<size_t>(i)], "") << cases[i].level << " seeking '" << cases[i].seek << "'";
}

}  // namespace
