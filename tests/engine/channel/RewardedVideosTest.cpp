/*
 * Plays rewarded videos on a test engine, one frame at a time, and checks what a viewer and the
 * paused game would notice. A request made with Show pauses the game, the film runs on unscaled
 * time, and its end or a close is delivered in a later frame to both the request's callback and
 * the registered handler. Refused requests take the same delayed route without pausing. The
 * remaining tests cover the app key and what is drawn during a film.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ads.h"
#include "engine/Graphics.h"
#include "engine/channel/ChannelFixture.h"

namespace wl::test {
namespace {

class RewardedVideosTest : public ChannelFixture {
 protected:
  RewardedVideos& ads = engine.Get<RewardedVideos>();
  std::optional<bool> result;                            // what Show's callback heard
  std::vector<std::pair<bool, std::string>> handlerHeard;  // what the registered handler heard

  // Gives every test an initialised SDK, so a test about the uninitialised state or about keys has
  // to build its own instance.
  RewardedVideosTest() {
    ads.Initialize("7f3k9q2m8wx");
    ads.SetResultHandler([this](bool f, const std::string& err) { handlerHeard.emplace_back(f, err); });
  }
  // Returns Show's immediate answer, while the outcome arrives in result during a later frame. A
  // test that plays several videos must reset result before each one, or the check in the callback
  // takes the new outcome for a duplicate.
  bool ShowVideo() {
    return ads.Show([this](bool f) {
      EXPECT_FALSE(result.has_value()) << "a second result for one video";
      result = f;
    });
  }
};

TEST_F(RewardedVideosTest, WatchedToTheEndPaysAfterItsLengthInUnscaledTimeWithTheGamePaused) {
  struct Case {
    float seconds, dt, timeScale;
  };
  // The middle case holds the time scale at 0, where a film counted in scaled time would never
  // end. The others use coarse frames, 5 s in steps of 0.1 and 1 s in steps of 0.25.
  for (const Case& c : {Case{5, 0.1f, 1}, Case{2, 1 / 60.f, 0}, Case{1, 0.25f, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.seconds << " s in frames of " << c.dt << " at scale " << c.timeScale);
    result.reset();
    handlerHeard.clear();
    probe.pauses.clear();
    ads.SetVideoSeconds(c.seconds);
    engine.time().timeScale = c.timeScale;
    Frames(3, c.dt);  // let the game run a little first
    // Read after the warm-up frames, so that only steps taken during the video can change the
    // count.
    const int stepsBefore = probe.steps;

    ASSERT_TRUE(ShowVideo());
    EXPECT_TRUE(engine.applicationPaused());
    EXPECT_EQ(probe.pauses, std::vector<bool>{true});
    EXPECT_FALSE(ads.IsReady());
    const double start = engine.time().unscaledTime;
    // The extra second bounds the loop: a film that never reports ends in the failed assertion
    // below instead of hanging the run.
    while (!result && engine.time().unscaledTime - start < c.seconds + 1) {
      engine.Frame(c.dt);
      // The frame that delivers the result is left out of the check, because the game may already
      // step again in it.
      if (!result) {
        EXPECT_EQ(probe.steps, stepsBefore) << "a fixed step ran during the video";
      }
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    // For 5 s in frames of 0.1 the accepted span is 5.0 to 5.2 s. The 1e-4 on both sides absorbs
    // the rounding of many added frame times.
    const double took = engine.time().unscaledTime - start;
    EXPECT_GE(took, c.seconds - 1e-4);
    EXPECT_LE(took, c.seconds + 2 * c.dt + 1e-4);  // the last frame of the film and the one that delivers
    EXPECT_EQ(handlerHeard, (std::vector<std::pair<bool, std::string>>{{true, ""}}));
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine.Find(RewardedVideos::kCloseButtonName), nullptr);
    EXPECT_TRUE(ads.IsReady());
  }
  engine.time().timeScale = 1;
  const int steps = probe.steps;
  Frames(10, 0.02f);
  EXPECT_GE(probe.steps, steps + 9) << "the game did not resume";
}

TEST_F(RewardedVideosTest, ClosedEarlyPaysNothingAndNoPressReachesTheGameUnderneath) {
  // The lambdas capture by reference and run only once a film is up, so the mouse case reads the
  // button's rectangle while the button exists.
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"ClickClose", [&] { EXPECT_TRUE(ads.ClickClose()); }},
      {"script click", [&] { EXPECT_TRUE(ui.ClickByPath(RewardedVideos::kCloseButtonName)); }},
      {"mouse on the X", [&] { ClickAt(Centre(ads.CloseButtonRect())); }},
      {"Close", [&] { EXPECT_TRUE(ads.Close()); }},
  };
  for (const auto& [name, close] : ways) {
    SCOPED_TRACE(name);
    result.reset();
    handlerHeard.clear();
    ShowVideo();
    Frames(30);
    ClickAt({640, 360});  // the middle of the film is not a button
    EXPECT_TRUE(ads.showing());
    // On the 1280 by 720 screen the button must start to the right of x = 1024 and above y = 144.
    const PixelRect x = ads.CloseButtonRect();
    EXPECT_GT(x.x, 1280 * 0.8f);  // upper right
    EXPECT_LT(x.y, 720 * 0.2f);
    close();
    Frames(2);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(handlerHeard, (std::vector<std::pair<bool, std::string>>{{false, "closed"}}));
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_EQ(gameClicks, 0);
    // Plays past the full length at 60 frames a second, 310 frames for a 5 s film, to catch a late
    // second outcome such as a payout.
    Frames(int(ads.videoSeconds() * 60) + 10);
    EXPECT_EQ(handlerHeard.size(), 1u) << "the film went on after it was closed";
  }
  // With no film running, both ways of closing report that there was nothing to close.
  EXPECT_FALSE(ads.ClickClose());
  EXPECT_FALSE(ads.Close());
  // The same point was pressed during each film without reaching the game. That it counts now also
  // shows the earlier zeros did not come from a spot where nothing listens.
  ClickAt({640, 360});
  EXPECT_EQ(gameClicks, 1) << "the layer stayed after the film";
}

TEST_F(RewardedVideosTest, RefusedRequestsAnswerFalseAtTheNextFrameWithoutPausing) {
  struct Case {
    const char* name;
    bool initialise, available;
    std::string error;
  };
  // Each case lacks exactly one of the two conditions, so the error text must name that one.
  for (const Case& c : {Case{"no video", true, false, "no video is ready"},
                        Case{"not initialised", false, true, "the SDK is not initialised"}}) {
    SCOPED_TRACE(c.name);
    // A separate engine is needed because the fixture's constructor has already initialised its
    // own SDK.
    Engine e;
    auto& a = e.Get<RewardedVideos>();
    if (c.initialise) a.Initialize("7f3k9q2m8wx");
    a.SetAvailable(c.available);
    std::vector<std::pair<bool, std::string>> heard;
    a.SetResultHandler([&](bool f, const std::string& err) { heard.emplace_back(f, err); });
    EXPECT_FALSE(a.IsReady());
    std::optional<bool> r;
    EXPECT_FALSE(a.Show([&](bool f) { r = f; }));
    // The answer has to wait for the next frame, so a caller can finish its own work after Show
    // before the callback runs.
    EXPECT_FALSE(r.has_value()) << "answered inside the call";
    EXPECT_FALSE(e.applicationPaused());
    e.Frame(1 / 60.f);
    EXPECT_EQ(r, std::optional<bool>(false));
    EXPECT_EQ(heard, (std::vector<std::pair<bool, std::string>>{{false, c.error}}));
  }
}

TEST_F(RewardedVideosTest, ASecondRequestDuringAFilmIsRefusedAndTheFirstRunsOn) {
  ads.SetVideoSeconds(1);
  ShowVideo();
  std::optional<bool> second;
  EXPECT_FALSE(ads.Show([&](bool f) { second = f; }));
  Frames(2);
  EXPECT_EQ(second, std::optional<bool>(false));
  EXPECT_FALSE(result.has_value());
  EXPECT_TRUE(engine.applicationPaused());
  // With the two frames above this makes 64, a little over the 60 that a one-second film takes.
  Frames(62);
  EXPECT_EQ(result, std::optional<bool>(true));
}

TEST_F(RewardedVideosTest, InitialisesOnceAndOnlyWithAWellFormedKey) {
  RewardedVideos fresh(engine);
  EXPECT_FALSE(fresh.Initialize("short"));
  // Eleven characters, as many as the accepted keys have, so it is the exclamation mark that gets
  // this one refused.
  EXPECT_FALSE(fresh.Initialize("7f3k9q2m8w!"));
  EXPECT_EQ(LogsContaining("app key"), 2);
  EXPECT_TRUE(fresh.Initialize("AAAAAAAAAA1"));
  // A second valid key still reports success, but the first one stays in force.
  EXPECT_TRUE(fresh.Initialize("BBBBBBBBBB2"));
  EXPECT_EQ(fresh.appKey(), "AAAAAAAAAA1");
  // The counter includes the two refused calls as well as the repeated one.
  EXPECT_EQ(fresh.initializeCalls(), 4);
}

TEST_F(RewardedVideosTest, AGamePausedBeforeTheFilmStaysPausedAfterIt) {
  engine.SetApplicationPaused(true);
  ads.SetVideoSeconds(0.5f);
  ShowVideo();
  // Half a second is 30 frames, so the film must advance although the engine was paused before it
  // began.
  Frames(40);
  EXPECT_EQ(result, std::optional<bool>(true));
  EXPECT_TRUE(engine.applicationPaused());
}

TEST_F(RewardedVideosTest, PaintsTheFilmOverTheUIOnlyWhileItRuns) {
  DrawLog device;
  engine.Get<Graphics>().SetDevice(&device);
  ui.SetDevice(&device);
  Frames(1);
  EXPECT_TRUE(std::find(device.order.begin(), device.order.end(), "广告视频") == device.order.end());
  ads.SetVideoSeconds(1);
  ShowVideo();
  // Clears the log after the request, so the checks below see exactly one frame of the film.
  device.Reset();
  Frames(1);
  // The film's layers, then the caption and the remaining seconds, after everything the UI drew.
  const auto sky = std::find(device.order.begin(), device.order.end(), "video/sky.svg");
  const auto caption = std::find(device.order.begin(), device.order.end(), "广告视频");
  ASSERT_NE(sky, device.order.end());
  ASSERT_NE(caption, device.order.end());
  EXPECT_LT(sky, caption);
  // Either running pose of the player may be on screen at this moment, so the two are counted
  // together.
  EXPECT_GT(std::count(device.order.begin(), caption, "player/greenhatboy/move_0.svg") +
                std::count(device.order.begin(), caption, "player/greenhatboy/move_1.svg"),
            0);
  ASSERT_GE(device.texts.size(), 2u);
  EXPECT_EQ(device.texts[device.texts.size() - 2].text, "广告视频");
  // About 0.98 s remain after one frame and the label still says 1, so the seconds are not cut
  // down to 0.
  EXPECT_EQ(device.texts.back().text, "1 秒");
  // The progress bar's fill, a sliver after one frame, then the close button on its button.
  ASSERT_GE(device.images.size(), 3u);
  const ImageDraw& fill = device.images[device.images.size() - 2];
  EXPECT_EQ(fill.image, "video/progress_fill.svg");
  EXPECT_NEAR(fill.fill, 1 / 60.f, 1e-3f);
  EXPECT_EQ(device.images.back().image, "ui/btn_close.svg");
  // The button is drawn exactly where CloseButtonRect says, the rectangle that the mouse test
  // clicks.
  EXPECT_EQ(device.images.back().dst, ads.CloseButtonRect());

  // The film moves: a third of a second on, some layer stands elsewhere or shows another frame.
  const auto poses = [&] {
    // Reads the log at the moment of the call, so the early poses must be taken before the next
    // Reset.
    std::vector<std::pair<std::string, PixelRect>> out;
    for (const ImageDraw& i : device.images) out.emplace_back(i.image, i.dst);
    return out;
  };
  const auto early = poses();
  Frames(20);
  device.Reset();
  Frames(1);
  EXPECT_NE(poses(), early);
  // Brings the total to 92 frames, well past the film's 60.
  Frames(70);
  device.Reset();
  Frames(1);
  EXPECT_TRUE(device.texts.empty() || device.texts.back().text != "广告视频");
}

TEST_F(RewardedVideosTest, WithoutAUsableFilmItRunsItsLengthOnAPlainScreenAndSaysWhyOnce) {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "film_refused";
  std::filesystem::create_directories(root / "ui");
  // The second key's time, 0.5, comes before the first one's, 1, which makes the film unusable.
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything reads it.
  std::ofstream(root / "ui/video_film.json") << R"({"layers":[{"images":["a.svg"],"size":[10,10],"keys":[{"t":1,"at":[0,0]},{"t":0.5,"at":[0,0]}]}]})";
  assets.SetRoot(root);
  DrawLog device;
  engine.Get<Graphics>().SetDevice(&device);
  ui.SetDevice(&device);
  ads.SetVideoSeconds(0.5f);
  // Two videos are played so that the single log line expected at the end proves the reason is not
  // repeated.
  for (int video = 0; video < 2; ++video) {
    result.reset();
    ShowVideo();
    device.Reset();
    Frames(1);
    EXPECT_TRUE(device.images.empty()) << "no art without a film";
    ASSERT_GE(device.texts.size(), 2u);
    EXPECT_EQ(device.texts[device.texts.size() - 2].text, "广告视频");
    // The viewer can still close the plain screen, so the button needs a real rectangle even
    // without art.
    EXPECT_NE(ads.CloseButtonRect(), PixelRect{});
    Frames(40);
    EXPECT_EQ(result, std::optional<bool>(true)) << "video " << video;
  }
  EXPECT_EQ(LogsContaining("ui/video_film.json: layers[0].keys[1].t"), 1);
}

}  // namespace
}  // namespace wl::test
