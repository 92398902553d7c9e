/*
 * Calls the bridge by method name, as the game does with its Android activity, and checks what
 * comes back to a named receiver object. The fixture makes AndroidProxy the receiver and records
 * its messages, while a second list records what the SDK's video handler hears. Messages arrive on
 * a frame, so the tests step frames before they look. The last test covers the exit dialog that
 * OppoExit opens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Ads.h"
#include "engine/Bridge.h"
#include "engine/Platform.h"
#include "engine/channel/ChannelFixture.h"

namespace wl::test {
namespace {

class ChannelBridgeTest : public ChannelFixture {
 protected:
  // Members are initialised in this order, after the base fixture has made engine; proxy must come
  // before received, which is added to it.
  ChannelBridge& bridge = engine.Get<ChannelBridge>();
  RewardedVideos& videos = engine.Get<RewardedVideos>();
  GameObject& proxy = engine.CreateObject("AndroidProxy");
  MessageReceiver& received = proxy.AddComponent<MessageReceiver>();
  std::vector<std::pair<bool, std::string>> sdkHeard;

  ChannelBridgeTest() {
    bridge.SetReceiver("AndroidProxy");
    // With a one-second film, the reward must be absent after 55 frames and present after 65.
    videos.SetVideoSeconds(1);
    // The activity's videos are its own: the SDK's handler must never hear them.
    videos.SetResultHandler([this](bool f, const std::string& e) { sdkHeard.emplace_back(f, e); });
  }
};

TEST_F(ChannelBridgeTest, CheckAdsAnswersLoadedOnlyWhileAVideoCanBeShown) {
  EXPECT_EQ(bridge.CallString("CheckAds"), "Loaded");  // the SDK need not be initialised for the activity
  videos.SetAvailable(false);
  EXPECT_EQ(bridge.CallString("CheckAds"), "NotLoaded");
  videos.SetAvailable(true);
  bridge.Call("ShowAds");
  EXPECT_EQ(bridge.CallString("CheckAds"), "NotLoaded") << "while its video runs";
  // Call and CallString are recorded in one list, in order and with repeats.
  EXPECT_EQ(bridge.calls(), (std::vector<std::string>{"CheckAds", "CheckAds", "ShowAds", "CheckAds"}));
}

TEST_F(ChannelBridgeTest, AWatchedVideoSendsAdd3GemThenWatchedAdsToTheReceiverAfterTheFilm) {
  bridge.Call("ShowAds");
  EXPECT_TRUE(videos.showing());
  // The application is paused while the film runs, yet frames must still move the film on, or the
  // reward would never arrive.
  EXPECT_TRUE(engine.applicationPaused());
  Frames(55);
  EXPECT_TRUE(received.got.empty()) << "paid before the film ended";
  Frames(10);
  EXPECT_EQ(received.got, (std::vector<std::string>{"Add3Gem", "WatchedAds"}));
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_TRUE(sdkHeard.empty());
}

TEST_F(ChannelBridgeTest, AVideoClosedEarlySendsNothing) {
  bridge.Call("ShowAds");
  Frames(20);
  ClickAt(Centre(videos.CloseButtonRect()));
  // 20 + 80 frames go well past the film's one second, so a reward still pending after the close
  // would show up.
  Frames(80);
  EXPECT_TRUE(received.got.empty());
  EXPECT_FALSE(videos.showing());
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_TRUE(sdkHeard.empty());
}

TEST_F(ChannelBridgeTest, MessagesArriveAtTheNextFrameAndMissingReceiversAreLoggedOnce) {
  bridge.Send("Add3Gem", "1");
  EXPECT_TRUE(received.got.empty());
  Frames(1);
  EXPECT_EQ(received.got, std::vector<std::string>{"Add3Gem"});

  // An inactive receiver counts as missing. Three sends give one log line, and the messages are
  // not kept for later.
  proxy.SetActive(false);
  for (int i = 0; i < 3; ++i) bridge.Send("WatchedAds");
  Frames(1);
  EXPECT_EQ(LogsContaining("\"AndroidProxy\""), 1);
  // An empty receiver name has its own message, again logged once however many sends follow.
  bridge.SetReceiver("");
  bridge.Send("WatchedAds");
  bridge.Send("WatchedAds");
  Frames(1);
  EXPECT_EQ(LogsContaining("no receiver"), 1);
  EXPECT_EQ(received.got.size(), 1u);
}

TEST_F(ChannelBridgeTest, UnknownMethodsAreLoggedOnceEachAndAnswerNothing) {
  EXPECT_EQ(bridge.CallString("Login"), "");
  // Logged once per name across both kinds of call: CallString has already reported Login, so this
  // adds nothing.
  bridge.Call("Login");
  bridge.Call("Pay");
  EXPECT_EQ(LogsContaining("\"Login\""), 1);
  EXPECT_EQ(LogsContaining("\"Pay\""), 1);
  Frames(2);
  EXPECT_TRUE(received.got.empty());
}

TEST_F(ChannelBridgeTest, OppoExitQuitsOnlyOnConfirm) {
  Platform& platform = engine.Get<Platform>();
  // The buttons exist only while the dialog is up, so each way of cancelling looks its button up
  // when it runs, not when this list is built.
  const std::vector<std::pair<const char*, std::function<void()>>> cancels = {
      {"ConfirmExit(false)", [&] { EXPECT_TRUE(bridge.ConfirmExit(false)); }},
      {"script click", [&] { EXPECT_TRUE(ui.ClickByPath(ChannelBridge::kCancelButtonName)); }},
      {"mouse", [&] { ClickAt(Centre(ui.PixelRectOf(*engine.Find(ChannelBridge::kCancelButtonName)))); }},
  };
  for (const auto& [name, cancel] : cancels) {
    SCOPED_TRACE(name);
    bridge.Call("OppoExit");
    bridge.Call("OppoExit");  // a second press while it is up changes nothing
    EXPECT_TRUE(bridge.exitDialogShowing());
    ClickAt({640, 600});  // outside the buttons, over the game's
    EXPECT_TRUE(bridge.exitDialogShowing());
    cancel();
    Frames(3);
    EXPECT_FALSE(bridge.exitDialogShowing());
    EXPECT_EQ(engine.Find(ChannelBridge::kDialogName), nullptr);
    EXPECT_FALSE(engine.quitRequested());
  }
  // The dialog kept the clicks made outside its buttons from reaching the game's own button
  // beneath.
  EXPECT_EQ(gameClicks, 0);
  // ConfirmExit reports whether there was a dialog to answer; without one, even a yes must not
  // quit.
  EXPECT_FALSE(bridge.ConfirmExit(true)) << "no dialog to answer";
  EXPECT_FALSE(engine.quitRequested());

  bridge.Call("OppoExit");
  Frames(2);
  ClickAt(Centre(ui.PixelRectOf(*engine.Find(ChannelBridge::kConfirmButtonName))));
  EXPECT_TRUE(platform.device().QuitRequested());
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_FALSE(bridge.exitDialogShowing());
}

}  // namespace
}  // namespace wl::test
