// The built-in player in-process, on the real levels.
#include <gtest/gtest.h>

#include "content/Launch.h"
#include "content/Report.h"
#include "content/autoplay/Autoplayer.h"
#include "content/autoplay/PlayWatcher.h"
#include "fixture/GameFixture.h"
#include "game/plane/FinishScreenController.h"
#include "game/player/PlayerController.h"
#include "game/progress/GemController.h"
#include "game/progress/StoredKeys.h"

namespace {

using wl::test::Game;

// Lets the autoplayer play the real levels while PlayWatcher records deaths, rebirths and the text
// of the finish screen. Stored progress is loaded first, then the level, then the autoplayer is
// started, and the tests only let time pass until the watcher reports. The number given to Game is
// the seed, which makes a run repeatable.
TEST(Autoplayer, FinishesLevel1AndTheFinishScreenShowsTheScore) {
  Game g(2);
  wl::content::LoadProgressBefore(g.engine(), "Level1");
  g.Load("Level1");
  wl::content::StartAutoplay(g.engine());
  auto& watcher = g.engine().Get<wl::content::PlayWatcher>();
  ASSERT_TRUE(g.Until([&] { return watcher.finishText().has_value(); }, 400));
  PlayerController* c = wl::content::PlayWatcher::FindCharacter(g.engine());
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->onFinishLine);
  EXPECT_EQ(*watcher.finishText(), FinishScreenController::ScoreText(c->scoreNumber));
}

TEST(Autoplayer, PaysForARebirthAndPlaysOn) {
  Game g(4);
  // Stored before LoadProgressBefore, which loads the count into GemController. One rebirth then
  // takes it from 2 to 1, both in memory and in the store.
  g.store().SetInt(StoredKeys::GemNumber, 2);
  wl::content::LoadProgressBefore(g.engine(), "Level1");
  g.Load("Level1");
  wl::content::StartAutoplay(g.engine());
  auto& watcher = g.engine().Get<wl::content::PlayWatcher>();
  PlayerController* c = wl::content::PlayWatcher::FindCharacter(g.engine());
  ASSERT_NE(c, nullptr);
  g.Seconds(20);
  c->Dead();  // a hazard's doing
  ASSERT_TRUE(g.Until([&] { return watcher.rebirths() == 1; }, 10));
  EXPECT_EQ(GemController::Number, 1);
  EXPECT_EQ(g.store().GetInt(StoredKeys::GemNumber), 1);
  ASSERT_TRUE(g.Until([&] { return watcher.finishText().has_value(); }, 400));
  EXPECT_EQ(watcher.deaths(), 1);
  EXPECT_EQ(*watcher.finishText(), FinishScreenController::ScoreText(c->scoreNumber));
  EXPECT_EQ(c->scoreNumber, 90);  // a rebirth costs ten points
}

TEST(Autoplayer, TheSameSeedPlaysTheSameGame) {
  auto play = [](uint64_t seed) {
    Game g(seed);
    wl::content::LoadProgressBefore(g.engine(), "Level2");
    g.Load("Level2");
    wl::content::StartAutoplay(g.engine());
    std::vector<float> xs;
    // Takes the character's x once a second for a minute. The floats are compared exactly, so the
    // smallest drift between two runs with one seed fails, and seed 6 shows that the seed does
    // change the play.
    for (int i = 0; i < 60; ++i) {
      g.Seconds(1);
      xs.push_back(wl::content::PlayWatcher::FindCharacter(g.engine())->transform().position().x);
    }
    return xs;
  };
  const std::vector<float> a = play(5);
  EXPECT_EQ(a, play(5));
  EXPECT_NE(a, play(6));
}

}  // namespace
