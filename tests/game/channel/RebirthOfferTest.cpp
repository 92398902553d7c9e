// The rebirth offer in a real level, reached from the start screen as a
// player reaches it: its three looks, paying a gem, and the video paths.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/Animation.h"
#include "engine/UI.h"
#include "game/channel/AnalyticsController.h"
#include "game/channel/ChannelKit.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"
#include "game/progress/GemController.h"
#include "game/progress/GemInGameController.h"

namespace wl::test {
namespace {

class RebirthOffer {
 public:
  explicit RebirthOffer(int gems, const std::string& package = "com.norq.windloft.tt", const std::string& ads = "ready")
      : l(package, ads) {
    l.game.store().SetInt("GemNumber", gems);
    l.StartScreen();
    l.Click("StartButton");
    l.Click("Level1Button");
    l.game.Steps(1);
    EXPECT_EQ(l.engine().activeSceneName(), "Level1");
    // The counter belongs in the control panel; until that layout carries it,
    // place it there the way the level will.
    if (!l.engine().FindObjectOfType<GemInGameController>(true)) {
      const auto doc = nlohmann::ordered_json::parse(R"({"objects": [{"name": "GemInGame", "layout": "ui/GemInGame.json"}]})");
      content::Instantiate(l.engine(), content::Registry::Game(), doc, "test", l.game.Find("HUDCanvas"));
    }
    l.game.Seconds(4);  // through the countdown
    counter = l.engine().FindObjectOfType<GemInGameController>(true);
    EXPECT_NE(counter, nullptr);
    player = PlayerChooser::ChoosePlayer(l.engine())->GetComponent<PlayerController>();
  }

  /// The character dies and the offer comes up once its death sound has played.
  void Die() {
    player->Dead();
    EXPECT_TRUE(l.game.Until([&] { return l.Shown("RebirthConfirm"); }, 6)) << "no rebirth offer";
    l.game.Steps(1);
  }
  enum Look { kCanPay, kMustWatch, kPaidOut, kOther };
  Look look() {
    const bool pay = l.Shown("RebirthButton"), watch = l.Shown("ShowAdsButton");
    const bool text = l.Shown("CanRebirthText"), text1 = l.Shown("CanRebirthText1");
    if (pay && !watch && text && !text1) return kCanPay;
    if (!pay && watch && text && !text1) return kMustWatch;
    if (pay && !watch && !text && text1) return kPaidOut;
    return kOther;
  }
  std::string counterText() { return counter->numberText ? counter->numberText->text : "(no text)"; }
  bool counterBumping() { return counter->numberAnimation && counter->numberAnimation->isPlaying(); }

  Launched l;
  GemInGameController* counter = nullptr;
  PlayerController* player = nullptr;
};

TEST(RebirthOfferTest, WithGemsTheRebirthCostsOneAndIsStoredAndShown) {
  RebirthOffer r(2);
  EXPECT_EQ(r.counterText(), "X 2");
  r.Die();
  EXPECT_EQ(r.look(), RebirthOffer::kCanPay);
  r.l.Click("RebirthButton");
  EXPECT_FALSE(r.player->onDeadState);
  EXPECT_EQ(GemController::Number, 1);
  EXPECT_EQ(r.l.StoredGems(), 1);
  EXPECT_EQ(r.counterText(), "X 1");
  EXPECT_TRUE(r.counterBumping());
  EXPECT_FALSE(r.l.Shown("RebirthConfirm"));

  // The next death offers the last gem; the one after that asks for a video.
  r.l.game.Seconds(1);
  r.Die();
  EXPECT_EQ(r.look(), RebirthOffer::kCanPay);
  r.l.Click("RebirthButton");
  EXPECT_EQ(GemController::Number, 0);
  r.l.game.Seconds(1);
  r.Die();
  EXPECT_EQ(r.look(), RebirthOffer::kMustWatch);
}

TEST(RebirthOfferTest, WithoutGemsAWatchedVideoPaysAndTheOfferSwitchesOnTheNextStep) {
  RebirthOffer r(0);
  r.Die();
  ASSERT_EQ(r.look(), RebirthOffer::kMustWatch);
  r.l.Click("ShowAdsButton");
  r.l.WatchToTheEnd();
  EXPECT_EQ(GemController::Number, 3);
  EXPECT_EQ(r.l.StoredGems(), 3);
  EXPECT_EQ(r.look(), RebirthOffer::kPaidOut);
  EXPECT_EQ(r.counterText(), "X 3");
  EXPECT_TRUE(r.counterBumping());
  EXPECT_EQ(r.l.Events(), std::vector<std::string>{"广告完整观看次数"});

  r.l.Click("RebirthButton");
  EXPECT_EQ(GemController::Number, 2);
  EXPECT_EQ(r.l.StoredGems(), 2);
  EXPECT_FALSE(GemController::Showed);
  EXPECT_FALSE(r.player->onDeadState);
  // The next death finds the offer back at its first text.
  r.l.game.Seconds(1);
  r.Die();
  EXPECT_EQ(r.look(), RebirthOffer::kCanPay);
}

TEST(RebirthOfferTest, AClosedOrMissingVideoLeavesTheOfferWaiting) {
  for (const char* ads : {"ready", "none"}) {
    SCOPED_TRACE(ads);
    RebirthOffer r(0, "com.norq.windloft.android", ads);
    r.Die();
    r.l.Click("ShowAdsButton");
    if (r.l.videos().showing()) r.l.CloseTheVideo();
    r.l.game.Steps(2);
    EXPECT_EQ(GemController::Number, 0);
    EXPECT_EQ(r.look(), RebirthOffer::kMustWatch);
    EXPECT_EQ(r.l.Shown("RebirthAdsFailed"), std::string(ads) == "none");
    EXPECT_TRUE(r.l.Events().empty());
  }
}

TEST(RebirthOfferTest, TheActivityChannelsVideoPaysThroughTheProxy) {
  RebirthOffer r(0, "com.norq.windloft.mz");
  r.Die();
  r.l.Click("ShowAdsButton");
  EXPECT_EQ(r.l.bridge().calls(), (std::vector<std::string>{"CheckAds", "ShowAds"}));
  r.l.WatchToTheEnd();
  r.l.game.Steps(2);
  EXPECT_EQ(GemController::Number, 3);
  EXPECT_EQ(r.look(), RebirthOffer::kPaidOut);
}

TEST(RebirthOfferTest, PausingHidesTheOfferAndBackShowsItReconsidered) {
  RebirthOffer r(0, "com.norq.windloft.vivo");
  r.Die();
  ASSERT_EQ(r.look(), RebirthOffer::kMustWatch);
  r.l.Click("ShowAdsButton");  // no video channel: paid at once
  EXPECT_EQ(r.look(), RebirthOffer::kPaidOut);
  r.l.Click("PauseButton");
  EXPECT_FALSE(r.l.Shown("RebirthConfirm"));
  // A gem spent elsewhere while paused: the offer looks again when it returns.
  GemController::Number = 0;
  GemController::Showed = false;
  r.l.Click("PausePanel/Back");
  EXPECT_TRUE(r.l.Shown("RebirthConfirm"));
  r.l.game.Steps(1);
  EXPECT_EQ(r.look(), RebirthOffer::kMustWatch);
}

}  // namespace
}  // namespace wl::test
