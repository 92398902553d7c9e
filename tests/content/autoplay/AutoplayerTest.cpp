// The built-in player in-process, on the real levels.
#include <gtest/gtest.h>

#include "content/Launch.h"
#include "content/Report.h"
#include "content/autoplay/Autoplayer.h"
#include "content/autoplay/PlayWatcher.h"
#include "fixture/GameFixture.h"
#include "game/plane/FinishScreenController.h"
#include "game/player/PlayerController.h"

namespace {

using wl::test::Game;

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

}  // namespace
