// The start screen's video offer on every channel: where the video comes
// from, what a watched, closed or missing video pays, and what is counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/UI.h"
#include "game/channel/AdsController.h"
#include "game/channel/AnalyticsController.h"
#include "game/channel/AndroidProxy.h"
#include "game/channel/ChannelKit.h"
#include "game/progress/GemController.h"

namespace wl::test {
namespace {

// Presses the start screen's video offer on different channels and compares the payout, the texts,
// the log and the channel activity's calls with what that channel should give. A table covers the
// channels, each row with a fresh Launched; the enumerator in a row decides whether the film is
// watched, closed or expected not to appear. GemController::Number holds the gems and Showed marks
// a payout, which switches the offer's text. The remaining tests follow single rules: repeated
// presses, messages as the only payer, the late count, the failure message and the pause under a
// film.
enum class Then { kWatch, kClose, kNothingShows };

// One row of the table. activityCalls is the exact sequence the bridge must have recorded, so an
// empty list means that the activity was never asked.
struct Case {
  const char* package;
  const char* ads;
  Then then;
  int gemsAdded;
  bool noVideoMessage;
  std::vector<std::string> activityCalls;
};

// Builds the trace label. The strings are indexed by the enumerator's value, so they must keep the
// order of Then and grow along with it.
std::string Name(const Case& c) {
  const char* then[] = {"watched", "closed", "nothing shows"};
  return std::string(c.package) + " --ads " + c.ads + ", " + then[static_cast<int>(c.then)];
}

int Count(const std::vector<std::string>& v, const std::string& what) {
  return static_cast<int>(std::count(v.begin(), v.end(), what));
}

TEST(VideoOfferTest, EachChannelPaysThreeGemsOnlyForAVideoWatchedToItsEnd) {
  // With no film ready the activity is only asked; ShowAds follows just when CheckAds found one.
  const std::vector<std::string> none, checked = {"CheckAds"}, shown = {"CheckAds", "ShowAds"};
  const Case cases[] = {
      {"com.norq.windloft.android", "ready", Then::kWatch, 3, false, none},
      {"com.norq.windloft.tt", "ready", Then::kWatch, 3, false, none},
      {"com.norq.windloft.tt", "ready", Then::kClose, 0, false, none},
      {"com.norq.windloft.tt", "none", Then::kNothingShows, 0, true, none},
      {"com.norq.windloft.m4399", "ready", Then::kWatch, 3, false, shown},
      {"com.norq.windloft.mz", "ready", Then::kWatch, 3, false, shown},
      {"com.norq.windloft.mz", "ready", Then::kClose, 0, false, shown},
      {"com.norq.windloft.m4399", "none", Then::kNothingShows, 0, true, checked},
      // No video channel: the press itself pays, whatever the SDK could do.
      {"com.norq.windloft.vivo", "ready", Then::kNothingShows, 3, false, none},
      {"com.norq.windloft.nearme.gamecenter", "none", Then::kNothingShows, 3, false, none},
      {"com.norq.windloft.other", "ready", Then::kNothingShows, 3, false, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c));
    Launched l(c.package, c.ads);
    l.StartScreen();
    // The baseline for the sums below: a store without a gem count starts at three.
    ASSERT_EQ(GemController::Number, 3);
    l.Click("AddButton");
    EXPECT_TRUE(l.Shown("StartCanvas/ShowVideoConfirmCanvas"));
    EXPECT_FALSE(l.Shown("StartCanvas/MainCanvas"));
    l.Click("OKButton");

    // Paid without a film. The vivo row (3 gems, nothing shows) gives true; the tt row without ads
    // (0 gems) gives false.
    const bool immediate = c.gemsAdded && c.then == Then::kNothingShows;
    // Checked before the film is watched or closed, since both end the showing state.
    EXPECT_EQ(l.videos().showing(), c.then != Then::kNothingShows);
    EXPECT_EQ(l.engine().applicationPaused(), l.videos().showing()) << "the game runs on under the film";
    if (c.then == Then::kWatch) l.WatchToTheEnd();
    if (c.then == Then::kClose) l.CloseTheVideo();
    // Lets the payout and the switch of texts settle, also for the rows where no film ran.
    l.game.Steps(2);

    EXPECT_EQ(GemController::Number, 3 + c.gemsAdded);
    EXPECT_EQ(l.StoredGems(), 3 + c.gemsAdded);
    // Flag and texts go together: after a payout the second text replaces the first, otherwise the
    // first stays.
    EXPECT_EQ(GemController::Showed, c.gemsAdded > 0);
    EXPECT_EQ(l.Shown("ShowVideoConfirmText1"), c.gemsAdded > 0);
    EXPECT_EQ(l.Shown("ShowVideoConfirmText"), c.gemsAdded == 0);
    EXPECT_EQ(l.Shown("StartCanvas/ShowAdsFailed"), c.noVideoMessage);
    EXPECT_EQ(Count(l.Events(), "广告完整观看次数"), c.gemsAdded ? 1 : 0);
    // The note belongs to the immediate payout alone; a channel whose video is merely missing does
    // not log it.
    EXPECT_EQ(Count(l.debugLog, AdsController::kNoSdkNote), immediate ? 1 : 0);
    EXPECT_EQ(l.bridge().calls(), c.activityCalls);
    EXPECT_FALSE(l.engine().applicationPaused());
  }
}

TEST(VideoOfferTest, WithoutAVideoChannelEveryPressPaysAtOnce) {
  Launched l("com.norq.windloft.vivo");
  l.StartScreen();
  l.Click("AddButton");
  // The offer stays open between presses and does not lock after a payout: the count goes 6, 9,
  // 12.
  for (int i = 1; i <= 3; ++i) {
    l.Click("OKButton");
    EXPECT_EQ(GemController::Number, 3 + 3 * i);
    EXPECT_EQ(l.StoredGems(), 3 + 3 * i);
  }
  EXPECT_EQ(Count(l.Events(), "广告完整观看次数"), 3);
  EXPECT_EQ(Count(l.debugLog, AdsController::kNoSdkNote), 3);
  for (const auto& line : l.Lines())
    if (line["event"] == "广告完整观看次数") EXPECT_EQ(line["params"], (nlohmann::json{{"IntValue", 1}}));
}

TEST(VideoOfferTest, TheActivityChannelPaysThroughItsMessagesAlone) {
  Launched l("com.norq.windloft.m4399");
  l.StartScreen();
  // Only the pointer of the running channel is set, and it is the bridge itself.
  ASSERT_EQ(AndroidProxy::joM4399, &l.bridge());
  EXPECT_EQ(AndroidProxy::joMeizu, nullptr);

  // A watched film whose messages reach nobody pays nothing: the SDK's handler is not the way here.
  l.bridge().SetReceiver("NobodyByThatName");
  l.Click("AddButton");
  l.Click("OKButton");
  l.WatchToTheEnd();
  // Extra steps give a late payout time to arrive, so the unchanged count means that none is
  // coming.
  l.game.Steps(3);
  EXPECT_EQ(GemController::Number, 3);
  EXPECT_TRUE(l.Events().empty());

  // The messages alone pay and count, film or no film.
  l.bridge().SetReceiver(AndroidProxy::kObjectName);
  l.bridge().Send("Add3Gem");
  l.bridge().Send("WatchedAds");
  // The messages take effect by the next step; together they add three gems and one counted event.
  l.game.Steps(1);
  EXPECT_EQ(GemController::Number, 6);
  EXPECT_EQ(l.StoredGems(), 6);
  EXPECT_TRUE(GemController::Showed);
  EXPECT_EQ(l.Events(), std::vector<std::string>{"广告完整观看次数"});
}

TEST(VideoOfferTest, TheCountOnTheStartScreenFollowsOnlyWhenThePanelShowsAgain) {
  Launched l("com.norq.windloft.tt");
  // Stored before the start screen loads, because the count is read from the store on the way in.
  l.game.store().SetInt("GemNumber", 7);
  l.StartScreen();
  auto* number = l.game.Get<Text>("StartCanvas/MainCanvas/GemPanel/Number");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->text, "X 7");

  l.Click("AddButton");
  l.Click("OKButton");
  l.WatchToTheEnd();
  EXPECT_EQ(GemController::Number, 10);
  // The gems are already 10 (7 + 3), but the label keeps its old text while its panel is hidden;
  // going back refreshes it.
  EXPECT_EQ(number->text, "X 7");
  l.Click("BackButton");
  EXPECT_TRUE(l.Shown("StartCanvas/MainCanvas"));
  EXPECT_EQ(number->text, "X 10");
  EXPECT_FALSE(GemController::Showed);

  // Opening the offer again after a payout starts from the offer text.
  GemController::Showed = true;
  l.Click("AddButton");
  EXPECT_FALSE(GemController::Showed);
  // Opening clears the flag at once, while the texts are checked a step later.
  l.game.Steps(1);
  EXPECT_TRUE(l.Shown("ShowVideoConfirmText"));
  EXPECT_FALSE(l.Shown("ShowVideoConfirmText1"));
}

TEST(VideoOfferTest, TheNoVideoMessageHidesItselfAndWhenTheOfferOpensAgain) {
  Launched l("com.norq.windloft.tt", "none");
  l.StartScreen();
  l.Click("AddButton");
  l.Click("OKButton");
  ASSERT_TRUE(l.Shown("StartCanvas/ShowAdsFailed"));
  // The upper limit of four seconds catches a message that never goes away; the next check catches
  // one that goes too soon.
  EXPECT_TRUE(l.game.Until([&] { return !l.Shown("StartCanvas/ShowAdsFailed"); }, 4));
  EXPECT_GT(l.engine().time().time, 2.0) << "gone before anyone could read it";

  // Brings the message up a second time so that closing and reopening the offer, not the timer,
  // has to hide it.
  l.Click("OKButton");
  ASSERT_TRUE(l.Shown("StartCanvas/ShowAdsFailed"));
  l.Click("BackButton");
  l.Click("AddButton");
  EXPECT_FALSE(l.Shown("StartCanvas/ShowAdsFailed"));
}

TEST(VideoOfferTest, ShownFilmsPauseTheGameAsTheBackgroundWouldAndTellTheSdk) {
  // A two-second film is still running after the one second stepped below.
  Launched l("com.norq.windloft.android", "ready", 2.0);
  l.StartScreen();
  l.Click("AddButton");
  l.Click("OKButton");
  ASSERT_TRUE(l.videos().showing());
  // Both clocks are noted while the film shows: the step count must stay exactly equal, and game
  // time must hardly move.
  const uint64_t steps = l.engine().time().fixedStepCount;
  const double gameTime = l.engine().time().time;
  l.game.Seconds(1);
  EXPECT_EQ(l.engine().time().fixedStepCount, steps) << "a fixed step ran under the film";
  EXPECT_GT(l.videos().elapsed(), 0.9) << "the film runs in unscaled time";
  EXPECT_EQ(l.videos().pauseNotices(), 1);
  l.WatchToTheEnd();
  EXPECT_EQ(l.videos().resumeNotices(), 1);
  EXPECT_GT(l.engine().time().fixedStepCount, steps);
  // WatchToTheEnd runs two steps after the film, 2 x 0.02 = 0.04 seconds of game time. The
  // tolerance of 0.05 leaves no room for the film's own two seconds.
  EXPECT_NEAR(l.engine().time().time - gameTime, 0.04, 0.05) << "game time went on under the film";
}

}  // namespace
}  // namespace wl::test
