#pragma once
// An engine with the UI on a device that records what it is asked to draw,
// and a canvas to put controls on, made in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/RenderDevice.h"
#include "engine/UI.h"

namespace wl::uitest {

class RecordingDevice : public RenderDevice {
 public:
  PixelRect viewRect{0, 0, 1280, 720};
  std::vector<ImageDraw> images;
  std::vector<TextDraw> texts;
  std::vector<std::pair<PixelRect, Color>> fills;
  std::vector<std::string> order;  // image paths, "fill" and text strings as drawn

  PixelRect view() const override { return viewRect; }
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
  void DrawPolyline(const std::vector<Vec2>&, float, Color) override {}
  void DrawText(const TextDraw& t) override {
    texts.push_back(t);
    order.push_back(t.text);
  }
  void Present() override {}
  bool SaveScreenshot(const std::string&, std::string*) override { return false; }
  Vec2 ImageSize(const std::string&) override { return {200, 100}; }
  void Reset() {
    images.clear();
    texts.clear();
    fills.clear();
    order.clear();
  }
  const ImageDraw* Image(const std::string& path) const {
    for (auto& d : images)
      if (d.image == path) return &d;
    return nullptr;
  }
};

/// Counts what a control received.
struct Counts {
  int down = 0, up = 0, clicks = 0;
  bool operator==(const Counts&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "{down " << c.down << ", up " << c.up << ", clicks " << c.clicks << "}";
}

class UIFixture : public ::testing::Test {
 protected:
  std::vector<std::string> logs;  // before the engine, which may log while it goes
  Engine engine{EngineOptions{.log = [this](const std::string& m) { logs.push_back(m); }}};
  RecordingDevice device;
  UI& ui = engine.Get<UI>();
  Input& input = engine.Get<Input>();
  GameObject* canvas = nullptr;

  UIFixture() {
    ui.SetDevice(&device);
    canvas = &engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  /// An image of `size` centred at `centre`, in reference pixels from the
  /// parent's lower-left corner.
  GameObject& Box(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = engine.CreateObject(name, parent ? parent : canvas);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    o.AddComponent<Image>().sprite = name + ".svg";
    return o;
  }

  /// A control button as the level has them: a button and an event trigger
  /// together, counting what arrives.
  GameObject& Control(const std::string& name, Vec2 centre, Counts& c, GameObject* parent = nullptr) {
    GameObject& o = Box(name, centre, {100, 100}, parent);
    o.AddComponent<Button>().onClick.Add([&c] { ++c.clicks; });
    auto& t = o.AddComponent<EventTrigger>();
    t.onPointerDown.Add([&c] { ++c.down; });
    t.onPointerUp.Add([&c] { ++c.up; });
    return o;
  }

  /// Switches a control as the game does: interactable flag and trigger together.
  static void SetControl(GameObject& o, bool on) {
    o.GetComponent<Button>()->interactable = on;
    o.GetComponent<EventTrigger>()->SetEnabled(on);
  }

  /// Reference pixels on a 1280x720 view at the origin -> output pixels.
  static Vec2 Px(Vec2 ref) { return {ref.x, 720 - ref.y}; }

  void Frame() { engine.Frame(1 / 60.f); }
  void Tap(int pointer, Vec2 ref) {
    input.PointerDown(pointer, Px(ref));
    input.PointerUp(pointer, Px(ref));
    Frame();
  }
};

}  // namespace wl::uitest
