// What the analytics hear at quit, the channel name they are started with,
// and the kept channel components across visits of the start screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/channel/AdsController.h"
#include "game/channel/AnalyticsController.h"
#include "game/channel/AndroidProxy.h"
#include "game/channel/ChannelKit.h"
#include "game/progress/Global.h"

namespace wl::test {
namespace {

// Launches the game for a given package, visits the start screen and examines what the channel
// services leave behind: the analytics log, the ads set-up and the objects that outlive a scene.
// The run's counters are statics of AnalyticsController, so the tests that set them do so after
// the start screen has come up. NotifyQuit turns those counters into logged events, which is why
// the event lists are compared after it.
TEST(AnalyticsTest, TheChannelNameFollowsThePackage) {
  // The last part of the package must match as a whole: "ttx" starts like "tt" yet gives Others.
  // Oppo's suffix has two parts.
  const std::pair<const char*, const char*> cases[] = {
      {"com.norq.windloft.tt", "TapTap"},       {"com.norq.windloft.vivo", "Vivo"},
      {"com.norq.windloft.mz", "Meizu"},        {"com.norq.windloft.m4399", "M4399"},
      {"com.norq.windloft.nearme.gamecenter", "Oppo"}, {"com.norq.windloft.android", "Others"},
      {"com.norq.windloft.ttx", "Others"},
  };
  for (const auto& [package, name] : cases) {
    SCOPED_TRACE(package);
    Launched l(package);
    l.StartScreen();
    EXPECT_TRUE(l.analytics().started());
    EXPECT_EQ(l.analytics().channel(), name);
    EXPECT_EQ(l.analytics().appId(), l.game.platform().build().AnalyticsAppId());
    EXPECT_EQ(l.analytics().account(), l.analytics().deviceId());
    ASSERT_FALSE(l.Lines().empty());
    // The very first logged line already carries the name, so the channel has to be known before
    // anything is logged.
    EXPECT_EQ(l.Lines().front()["channel"], name);
  }
}

TEST(AnalyticsTest, TheQuitReportsWhatTheRunReached) {
  struct Case {
    const char* name;
    bool played;
    int deaths;
    bool distance30;
    std::vector<std::string> events;
  };
  using A = AnalyticsController;
  // The death event needs three deaths: two give nothing, three give one event. The lists are
  // compared in order, so deaths must be reported before distance.
  const Case cases[] = {
      {"stayed on the start screen", false, 0, false, {A::kExitWithoutPlayed}},
      {"played, died twice", true, 2, false, {}},
      {"played, died three times", true, 3, false, {A::kDeadTimes}},
      {"reached 30 and died often", true, 5, true, {A::kDeadTimes, A::kDistance}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launched l;
    l.StartScreen();
    A::GamePlayed = c.played;
    A::DeadTimes = c.deaths;
    A::DistanceGreaterThan30 = c.distance30;
    l.engine().NotifyQuit();
    EXPECT_EQ(l.Events(), c.events);
    // Events other than the session lines carry the value 1 whatever the counter held; five deaths
    // still report 1.
    for (const auto& line : l.Lines())
      if (line["event"] != "session_start" && line["event"] != "session_end")
        EXPECT_EQ(line["params"], (nlohmann::json{{"IntValue", 1}}));
    EXPECT_EQ(l.Events(true).back(), "session_end");
  }
}

TEST(AnalyticsTest, ARealLevelVisitCountsAsPlayedAndItsDeathsCount) {
  Launched l;
  l.StartScreen();
  l.Click("StartButton");
  l.Click("Level1Button");
  l.game.Steps(1);
  ASSERT_EQ(l.engine().activeSceneName(), "Level1");
  // The character dies by itself once the plane, unblown, comes down.
  EXPECT_TRUE(l.game.Until([] { return AnalyticsController::DeadTimes == 1; }, 40));
  // Leaves by the pause panel as a player would, so the return to the start screen happens within
  // the same run.
  l.Click("PauseButton");
  l.Click("PausePanel/Quit");
  l.game.Steps(2);
  ASSERT_EQ(l.engine().activeSceneName(), "StartScreen");
  EXPECT_TRUE(AnalyticsController::GamePlayed) << "the start screen's return reset the run's counters";
  EXPECT_EQ(AnalyticsController::DeadTimes, 1);
  l.engine().NotifyQuit();
  // The run was played and had one death, below the three that are reported, so the quit adds
  // nothing besides the session lines.
  EXPECT_TRUE(l.Events().empty());
}

TEST(KeptServicesTest, ASecondVisitOfTheStartScreenStartsNothingAgainAndKeepsTheCounters) {
  for (const char* package : {"com.norq.windloft.tt", "com.norq.windloft.m4399"}) {
    SCOPED_TRACE(package);
    Launched l(package);
    l.StartScreen();
    GameObject* analytics = AnalyticsController::TheFirstObject.get();
    GameObject* proxy = AndroidProxy::instance.get();
    ASSERT_NE(analytics, nullptr);
    ASSERT_NE(proxy, nullptr);
    // Of the two packages only the first uses the video SDK; this flag selects the expected values
    // for the rest of the loop.
    const bool sdk = std::string(package) == "com.norq.windloft.tt";
    EXPECT_EQ(l.videos().initialized(), sdk);
    EXPECT_EQ(Global::AdsInitialized, sdk);
    EXPECT_EQ(l.engine().Find("AdsController") != nullptr, sdk) << "the set-up stays only in an SDK build";
    AnalyticsController::DeadTimes = 2;
    AnalyticsController::GamePlayed = true;

    // Two reloads make three visits in all. With the SDK the first AdsController stays and two
    // later copies go; without it all three go, which gives the 2 and 3 destroy notices expected
    // at the end.
    for (int visit = 0; visit < 2; ++visit) {
      l.game.Load("StartScreen");
      l.game.Steps(2);
    }
    // The same pointer as before proves that the first object survived, not that a new one took
    // its place.
    EXPECT_EQ(AnalyticsController::TheFirstObject.get(), analytics);
    EXPECT_EQ(AndroidProxy::instance.get(), proxy);
    EXPECT_EQ(AnalyticsController::DeadTimes, 2);
    EXPECT_TRUE(AnalyticsController::GamePlayed);
    int analyticsObjects = 0, proxies = 0, adsObjects = 0;
    for (GameObject* o : l.engine().objects()) {
      // Each comparison adds 0 or 1, so the sums count the objects carrying the component,
      // whatever their names.
      analyticsObjects += o->GetComponent<AnalyticsController>() != nullptr;
      proxies += o->GetComponent<AndroidProxy>() != nullptr;
      adsObjects += o->GetComponent<AdsController>() != nullptr;
    }
    EXPECT_EQ(analyticsObjects, 1);
    EXPECT_EQ(proxies, 1);
    EXPECT_EQ(adsObjects, sdk ? 1 : 0);
    EXPECT_EQ(l.videos().initializeCalls(), sdk ? 1 : 0);
    // A single session_start over three visits shows that the analytics were not started again; no
    // quit has been sent, so no end line follows.
    EXPECT_EQ(l.Events(true), std::vector<std::string>{"session_start"});
    // Each copy that removed itself said goodbye to the SDK, as the last one will.
    EXPECT_EQ(l.videos().destroyNotices(), sdk ? 2 : 3);
  }
}

}  // namespace
}  // namespace wl::test
