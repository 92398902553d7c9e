#pragma once
// An engine as the channel services meet it: a game object that counts its
// fixed steps and pause notices, a button of the game's own that must not be
// reached through an overlay, and a way to click at a pixel like a mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/RenderDevice.h"
#include "engine/UI.h"

namespace wl::test {

/// A device that keeps the fills, images and texts it is asked to draw, in order.
class DrawLog : public RenderDevice {
 public:
  std::vector<std::pair<PixelRect, Color>> fills;
  std::vector<ImageDraw> images;
  std::vector<TextDraw> texts;
  std::vector<std::string> order;  // "fill", "line" and text strings as drawn
  PixelRect view() const override { return {0, 0, 1280, 720}; }
  void BeginFrame() override {}
  void Clear(Color) override {}
  void DrawImage(const ImageDraw& d) override {
    images.push_back(d);
    order.push_back(d.image);
  }
  void FillRect(const PixelRect& r, Color c) override {
    fills.emplace_back(r, c);
    order.push_back("fill");
  }
  void DrawPolyline(const std::vector<Vec2>&, float, Color) override { order.push_back("line"); }
  void DrawText(const TextDraw& t) override {
    texts.push_back(t);
    order.push_back(t.text);
  }
  void Present() override {}
  bool SaveScreenshot(const std::string&, std::string*) override { return false; }
  Vec2 ImageSize(const std::string&) override { return {}; }
  void Reset() {
    fills.clear();
    images.clear();
    texts.clear();
    order.clear();
  }
};

/// A game component that notes what the engine tells it.
struct GameProbe : Component {
  int steps = 0;
  std::vector<bool> pauses;  // OnApplicationPause arguments, in order
  void FixedUpdate() override { ++steps; }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

/// Takes the channel's messages as the game's proxy would, by name.
struct MessageReceiver : Component {
  std::vector<std::string> got;
  const MethodTable& methods() const override {
    static const auto table = MethodTable::Of<MessageReceiver>({
        {"Add3Gem", [](MessageReceiver& r, std::string_view) { r.got.emplace_back("Add3Gem"); }},
        {"WatchedAds", [](MessageReceiver& r, std::string_view) { r.got.emplace_back("WatchedAds"); }},
    });
    return table;
  }
};

class ChannelFixture : public ::testing::Test {
 protected:
  std::vector<std::string> logs;  // before the engine, which may log while it goes
  Engine engine{EngineOptions{.log = [this](const std::string& m) { logs.push_back(m); }}};
  // The app makes its subsystems before the first frame; one made lazily inside
  // a frame's hooks (drawing asks for the assets) would join the list being walked.
  Assets& assets = engine.Get<Assets>();
  UI& ui = engine.Get<UI>();
  Input& input = engine.Get<Input>();
  GameProbe& probe = engine.CreateObject("Probe").AddComponent<GameProbe>();
  int gameClicks = 0;

  ChannelFixture() {
    // A screen-wide button of the game's: whatever the overlay lets through lands here.
    GameObject& c = engine.CreateObject("GameCanvas");
    c.AddComponent<Canvas>().sortingOrder = 10;
    GameObject& b = engine.CreateObject("GameButton", &c);
    b.AddComponent<RectTransform>().Stretch();
    b.AddComponent<Image>();
    b.AddComponent<Button>().onClick.Add([this] { ++gameClicks; });
  }

  void Frames(int n, float dt = 1 / 60.f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  /// A mouse click at an output pixel, as the event pump would deliver it.
  void ClickAt(Vec2 pixel) {
    input.PointerDown(0, pixel);
    engine.Frame(1 / 60.f);
    input.PointerUp(0, pixel);
    engine.Frame(1 / 60.f);
  }
  static Vec2 Centre(const PixelRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
  int LogsContaining(const std::string& part) const {
    int n = 0;
    for (const auto& l : logs) n += l.find(part) != std::string::npos;
    return n;
  }
};

}  // namespace wl::test
