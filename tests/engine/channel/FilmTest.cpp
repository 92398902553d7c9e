// The video's film file: the shipped one is whole, broken ones are refused
// naming the field, and its layers move, loop and scroll as the file says.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "channel/Film.h"
#include "engine/Ads.h"
#include "engine/Assets.h"
#include "engine/channel/ChannelFixture.h"

namespace wl::test {
namespace {

using channel::Film;
using Json = nlohmann::ordered_json;

// Loads through Assets, so the film is read and checked the way a running engine would get it. The
// layer count is asserted first because an almost empty film would pass the file checks below with
// little to look at.
TEST(Film, TheShippedFilmLoadsAndEveryArtFileItNamesExists) {
  Engine engine;
  Assets& assets = engine.Get<Assets>();
  const auto film = assets.Load<Film>(RewardedVideos::kFilmFile);
  ASSERT_GT(film->layers.size(), 3u);
  // Names are relative to art/. The set drops repeats, so an image shared by several layers is
  // looked up once.
  std::set<std::string> art = {film->progressTrack, film->progressFill, film->closeButton};
  for (const auto& l : film->layers) art.insert(l.images.begin(), l.images.end());
  for (const std::string& a : art) EXPECT_TRUE(std::filesystem::exists(assets.PathOf("art/" + a))) << a;
}

// Each case holds one wrong thing, and the error must carry both the file label and the path of
// the field, with indexes counted from zero.
TEST(Film, ABrokenFilmIsRefusedNamingTheField) {
  const Json layer = Json::parse(R"({"images":["a.svg"],"size":[10,10],"keys":[{"at":[0,0]}]})");
  // Copies the valid layer and replaces one member, so whatever is refused can only come from that
  // member and the template stays good for the next case.
  const auto with = [&](const char* member, Json value) {
    Json l = layer;
    l[member] = std::move(value);
    return Json{{"layers", Json::array({l})}};
  };
  // Two keys at t 1 count as out of order, so key times must strictly rise. A key at 1.5 in a loop
  // of period 1 could not be reached before the loop starts over.
  struct {
    const char* name;
    Json film;
    const char* where;
  } const cases[] = {
      {"no layers", Json::object(), "layers"},
      {"a misspelt field", Json{{"layers", Json::array()}, {"closebutton", "x.svg"}}, "closebutton"},
      {"no images", with("images", Json::array()), "layers[0].images"},
      {"an image that is no path", with("images", Json::array({""})), "layers[0].images[0]"},
      {"a flip-book without a rate", with("images", Json::array({"a.svg", "b.svg"})), "layers[0].fps"},
      {"no size", with("size", Json::array({10})), "layers[0].size"},
      {"an unknown clock", with("clock", "beats"), "layers[0].clock"},
      {"no keys", with("keys", Json::array()), "layers[0].keys"},
      {"keys out of order", with("keys", Json::parse(R"([{"t":1,"at":[0,0]},{"t":1,"at":[1,1]}])")), "layers[0].keys[1].t"},
      {"a move longer than its loop",
       Json::parse(R"({"layers":[{"images":["a.svg"],"size":[1,1],"period":1,"keys":[{"at":[0,0]},{"t":1.5,"at":[1,1]}]}]})"),
       "layers[0].keys[1].t"},
      {"a see-through beyond 1", with("keys", Json::parse(R"([{"at":[0,0],"alpha":2}])")), "layers[0].keys[0].alpha"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // The name is only a label for the error, as the JSON is passed in directly. An exception of
      // another type is not caught here and fails the test.
      Film::FromJson(c.film, "ui/video_film.json");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file, "ui/video_film.json");
      EXPECT_EQ(e.where, c.where) << e.what();
    }
  }
}

TEST(Film, LayersMoveBetweenKeysLoopOverTheirPeriodFollowTheFilmAndTileAcrossTheView) {
  const Film film = Film::FromJson(Json::parse(R"({"layers":[
      {"images":["loop_0.svg","loop_1.svg"],"fps":2,"size":[100,50],"period":2,
       "keys":[{"t":0,"at":[100,100]},{"t":2,"at":[300,100],"rotation":40,"alpha":0}]},
      {"images":["sun.svg"],"size":[20,20],"clock":"film","ease":true,
       "keys":[{"t":0,"at":[0,400]},{"t":1,"at":[0,0]}]},
      {"images":["strip.svg"],"size":[500,10],"tileX":true,"scrollX":-100,"keys":[{"at":[640,700]}]}]})"),
                                   "f.json");
  DrawLog d;
  // At 2.5 s the first layer is 0.5 s into its second pass: x is 100 + 200 * 0.25 = 150, alpha
  // 0.75, and frame 2.5 * 2 = 5 is odd, hence loop_1. The sun takes progress as its key time,
  // eased by 3p² - 2p³: 0.1 gives 0.03 - 0.002 = 0.028.
  struct {
    double seconds;
    float progress;
    float loopX, loopAlpha, sunY;
    const char* frame;
  } const cases[] = {{0, 0, 100, 1, 400, "loop_0.svg"},
                     {0.5, 0.1f, 150, 0.75f, 400 - 400 * 0.028f, "loop_1.svg"},
                     {1, 0.5f, 200, 0.5f, 200, "loop_0.svg"},
                     {2.5, 1, 150, 0.75f, 0, "loop_1.svg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    // The log keeps adding up between draws, and the indexes below count from this draw's first
    // image.
    d.Reset();
    film.Draw(d, {0, 0, 1280, 720}, c.seconds, c.progress);
    // One loop, one sun and at least three strips, since two of 500 cannot span 1280.
    ASSERT_GE(d.images.size(), 5u);
    const ImageDraw& loop = d.images[0];
    EXPECT_EQ(loop.image, c.frame);
    EXPECT_NEAR(loop.dst.x + loop.dst.w / 2, c.loopX, 0.01f);
    EXPECT_NEAR(loop.tint.a, c.loopAlpha, 1e-4f);
    // Rotation goes from 0 to 40 while alpha goes from 1 to 0, so alpha 0.75 means 10 degrees.
    EXPECT_NEAR(loop.rotationDeg, 40 * (1 - c.loopAlpha), 1e-3f);
    EXPECT_NEAR(d.images[1].dst.y + 10, c.sunY, 0.1f);
    // Copies of the strip side by side, covering the view from edge to edge whatever the scroll.
    float left = 1e9f, right = -1e9f;
    // Strips follow the two other layers. The first has no strip before it to be measured against.
    for (size_t i = 2; i < d.images.size(); ++i) {
      left = std::min(left, d.images[i].dst.x);
      right = std::max(right, d.images[i].dst.x + d.images[i].dst.w);
      if (i > 2) EXPECT_NEAR(d.images[i].dst.x, d.images[i - 1].dst.x + 500, 0.01f);
    }
    EXPECT_LE(left, 0);
    EXPECT_GE(right, 1280);
  }
}

}  // namespace
}  // namespace wl::test
