// The built-in player in-process, on the real levels.
#include <gtest/gtest.h>

#include <string>

#include "app/Launch.h"
#include "app/Report.h"
#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayWatcher.h"
#include "engine/Bridge.h"
#include "fixture/GameFixture.h"
#include "game/channel/AnalyticsController.h"
#include "game/channel/ChannelKit.h"
#include "game/hazards/airborne/CoinController.h"
#include "game/plane/FinishScreenController.h"
#include "game/player/PlayerController.h"
#include "game/progress/GemController.h"
#include "game/progress/StoredKeys.h"

namespace {

using wl::test::Game;

// The level loaded as a launch would load it, the built-in player at the controls.
void Autoplay(Game& g, const std::string& scene) {
  wl::app::LoadProgressBefore(g.engine(), scene);
  g.Load(scene);
  wl::app::StartAutoplay(g.engine());
}

int CoinsLeft(Game& g) {
  int n = 0;
  for (wl::GameObject* o : g.engine().objects())
    if (!o->destroyRequested() && o->GetComponent<CoinController>()) ++n;
  return n;
}

// A run can be lost to the wind of its seed; nine seeds of ten must not be.
constexpr int kSeeds = 10, kMustFinish = 9;

TEST(Autoplayer, FinishesLevel1AndTheFinishScreenShowsTheScore) {
  int finished = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game g(seed);
    Autoplay(g, "Level1");
    auto& watcher = g.engine().Get<wl::app::PlayWatcher>();
    if (!g.Until([&] { return watcher.finishText().has_value(); }, 400)) continue;
    ++finished;
    PlayerController* c = wl::app::PlayWatcher::FindCharacter(g.engine());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->onFinishLine);
    EXPECT_EQ(*watcher.finishText(), FinishScreenController::ScoreText(c->scoreNumber));
  }
  EXPECT_GE(finished, kMustFinish);
}

TEST(Autoplayer, PaysForARebirthAndPlaysOn) {
  int finished = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game g(seed);
    g.store().SetInt(StoredKeys::GemNumber, 2);
    Autoplay(g, "Level1");
    auto& watcher = g.engine().Get<wl::app::PlayWatcher>();
    PlayerController* c = wl::app::PlayWatcher::FindCharacter(g.engine());
    ASSERT_NE(c, nullptr);
    const int coins = CoinsLeft(g);
    g.Seconds(20);
    // (The course may have cost a life already: the player is let play on first.)
    ASSERT_TRUE(g.Until([&] { return !c->onDeadState; }, 15));
    const int rebirths = watcher.rebirths(), gems = GemController::Number;
    ASSERT_GT(gems, 0);
    c->Dead();  // a hazard's doing
    ASSERT_TRUE(g.Until([&] { return watcher.rebirths() == rebirths + 1; }, 10));
    EXPECT_EQ(GemController::Number, gems - 1);
    EXPECT_EQ(g.store().GetInt(StoredKeys::GemNumber), gems - 1);
    if (!g.Until([&] { return watcher.finishText().has_value(); }, 400)) continue;
    ++finished;
    EXPECT_EQ(*watcher.finishText(), FinishScreenController::ScoreText(c->scoreNumber));
    // Every rebirth costs ten points of the hundred; every coin taken adds one.
    EXPECT_EQ(c->scoreNumber, 100 + coins - CoinsLeft(g) - 10 * watcher.rebirths());
  }
  EXPECT_GE(finished, kMustFinish);
}

// With no gem at its death the player asks for a video, watches it to its
// end and pays one of the three gems it brings; without a video to be had it
// stays dead. The channel decides where the video (or the gems) come from.
TEST(Autoplayer, WithoutGemsItWatchesAVideoForTheRebirth) {
  struct Case {
    const char* package;
    const char* ads;
    bool video;     ///< a film shows
    int rebirths;
    int gems;       ///< after the rebirth (or the refusal)
  };
  const Case cases[] = {
      {"com.norq.windloft.android", "ready", true, 1, 2},
      {"com.norq.windloft.tt", "none", false, 0, 0},
      {"com.norq.windloft.m4399", "ready", true, 1, 2},
      {"com.norq.windloft.mz", "none", false, 0, 0},
      {"com.norq.windloft.vivo", "none", false, 1, 2},
      {"com.norq.windloft.nearme.gamecenter", "ready", false, 1, 2},
      {"org.example.sideload", "ready", false, 1, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.package) + " --ads " + k.ads);
    // The film at its full length: closing it early would pay nothing.
    wl::test::Launched l(k.package, k.ads, std::nullopt);
    Game& g = l.game;
    g.store().SetInt(StoredKeys::GemNumber, 0);
    Autoplay(g, "Level1");
    auto& watcher = g.engine().Get<wl::app::PlayWatcher>();
    PlayerController* c = wl::app::PlayWatcher::FindCharacter(g.engine());
    ASSERT_NE(c, nullptr);
    g.Seconds(20);
    c->Dead();

    bool filmShown = false;
    double filmSeconds = 0;
    g.Until(
        [&] {
          if (l.videos().showing()) {
            filmShown = true;
            filmSeconds = l.videos().elapsed();
          }
          return watcher.rebirths() > 0;
        },
        20);
    EXPECT_EQ(filmShown, k.video);
    if (k.video) EXPECT_GE(filmSeconds, l.videos().videoSeconds() - 0.05);
    EXPECT_EQ(watcher.rebirths(), k.rebirths);
    EXPECT_EQ(c->onDeadState, k.rebirths == 0);
    EXPECT_EQ(GemController::Number, k.gems);
    EXPECT_EQ(l.StoredGems(), k.gems);
    const std::vector<std::string> watched = k.rebirths ? std::vector<std::string>{"广告完整观看次数"}
                                                        : std::vector<std::string>{};
    EXPECT_EQ(l.Events(), watched);
    if (std::string(k.package) == "com.norq.windloft.m4399")
      EXPECT_EQ(l.bridge().calls(), (std::vector<std::string>{"CheckAds", "ShowAds"}));
    if (k.rebirths == 0) {
      // Refused once, it asks no more: the no-video message has come and gone.
      EXPECT_FALSE(l.Shown("RebirthConfirm/RebirthAdsFailed"));
      EXPECT_TRUE(l.Shown("RebirthConfirm/RebirthPanelFrame/ShowAdsButton"));
      if (std::string(k.package) == "com.norq.windloft.mz") EXPECT_EQ(l.bridge().calls().size(), 1u);
    }
  }
}

// Put back over a hole (where the plane was when a hazard ahead of it killed
// the character), the character can come to rest on the hole's far rim with
// only the edge of its body on the ground: its narrow feet over the hole, the
// game takes it for airborne and keeps the blow button off. The player walks
// it off the rim instead of waiting for the button while the plane comes down.
TEST(Autoplayer, RebornRestingOnAPitsRimItWalksOffOntoTheGround) {
  constexpr float kOverLastPit = 261.43f;  // Level1's last pit spans 260 to 262
  for (const char* who : {"ColoredEgg", "WhiteNurse"}) {
    SCOPED_TRACE(who);
    Game g(21);
    g.store().SetString(StoredKeys::ChoosenPlayer, who);
    g.store().SetInt(StoredKeys::GemNumber, 2);
    Autoplay(g, "Level1");
    auto& watcher = g.engine().Get<wl::app::PlayWatcher>();
    PlayerController* c = wl::app::PlayWatcher::FindCharacter(g.engine());
    ASSERT_NE(c, nullptr);
    g.Seconds(5);
    c->Dead();
    ASSERT_TRUE(g.Until([&] { return c->rebirthConfirm->activeSelf(); }, 10));
    // The plane over the pit, the character beyond it: the rebirth takes the plane's x.
    c->transform().SetPosition({kOverLastPit + 4, c->transform().position().y});
    g.Find("Plane")->transform().SetPosition({kOverLastPit, 0});
    ASSERT_TRUE(g.Until([&] { return watcher.rebirths() == 1; }, 1));
    ASSERT_NEAR(c->transform().position().x, kOverLastPit, 0.01f);
    // Put back high over the hole (the probe finds no ground there), it falls onto the rim.
    ASSERT_TRUE(g.Until([&] { return !c->onGround && c->body->velocity().y == 0; }, 1))
        << "resting on the rim, feet over the hole";
    EXPECT_TRUE(g.Until([&] { return c->onGround && c->blowButton->IsInteractable(); }, 2));
    EXPECT_GT(c->transform().position().x, kOverLastPit) << "off onto the rim it rested on";
    EXPECT_EQ(watcher.deaths(), 1);
  }
}

TEST(Autoplayer, TheSameSeedPlaysTheSameGame) {
  auto play = [](uint64_t seed) {
    Game g(seed);
    Autoplay(g, "Level2");
    std::vector<float> xs;
    for (int i = 0; i < 60; ++i) {
      g.Seconds(1);
      xs.push_back(wl::app::PlayWatcher::FindCharacter(g.engine())->transform().position().x);
    }
    return xs;
  };
  const std::vector<float> a = play(5);
  EXPECT_EQ(a, play(5));
  EXPECT_NE(a, play(6));
}

}  // namespace
