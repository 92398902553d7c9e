// A data folder that cannot be written (read-only or full), through the
// store's file seam since tests run as root: the game plays on, says once
// that progress cannot be saved, keeps it in memory, and saves all of it as
// soon as writing works again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Store.h"
#include "engine/store/MemoryFileSystem.h"
#include "fixture/GameFixture.h"
#include "game/progress/StoredKeys.h"

namespace {

using wl::test::MemoryFileSystem;

int Count(const std::vector<std::string>& log, const std::string& what) {
  return static_cast<int>(
      std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; }));
}

TEST(ReadOnlyData, TheGamePlaysOnSaysOnceAndSavesWhenWritingWorksAgain) {
  struct Case {
    const char* name;
    void (*fail)(MemoryFileSystem&);
  };
  const Case cases[] = {
      {"read-only folder", [](MemoryFileSystem& fs) { fs.faults.failCreate = true; }},
      {"full disk", [](MemoryFileSystem& fs) { fs.faults.capacity = 16; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem fs;  // outlives the game and its store
    wl::test::Game game;
    game.platform().SetStore(
        std::make_unique<wl::Store>("/data", fs, [&game](const std::string& m) { game.log.push_back(m); }));
    c.fail(fs);

    // A first launch writes the gem count and the login.
    game.Load("StartScreen");
    game.Seconds(1);
    game.Load("Level1");
    game.Seconds(3);
    EXPECT_EQ(game.engine().activeSceneName(), "Level1");
    EXPECT_GT(game.engine().time().fixedStepCount, 150u) << "the game stopped";
    EXPECT_EQ(game.store().GetInt(StoredKeys::GemNumber), 3);
    EXPECT_EQ(game.store().GetInt(StoredKeys::TodayLoginTimes), 1);
    EXPECT_FALSE(game.store().IsSaved());
    EXPECT_EQ(Count(game.log, "Cannot save settings to /data/settings.json"), 1);
    EXPECT_EQ(Count(game.log, "progress is kept in memory only"), 1);

    // Writing works again: the next change saves everything held.
    fs.faults = {};
    game.Load("StartScreen");
    game.Seconds(1);
    EXPECT_TRUE(game.store().IsSaved());
    EXPECT_EQ(Count(game.log, "Settings are saved to /data/settings.json again."), 1);
    EXPECT_EQ(Count(game.log, "Cannot save settings"), 1);
    wl::Store reopened("/data", fs, [](const std::string&) {});
    EXPECT_EQ(reopened.GetInt(StoredKeys::GemNumber), 3);
    EXPECT_EQ(reopened.GetString(StoredKeys::PreviousLoginDate), game.store().GetString(StoredKeys::PreviousLoginDate));
    EXPECT_EQ(reopened.GetInt(StoredKeys::TodayLoginTimes), 2);
  }
}

}  // namespace
