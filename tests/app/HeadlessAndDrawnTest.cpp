// A run does not depend on being drawn: the same seed gives the same Level1,
// object for object, headless, drawn at 1280x720 and drawn into a square
// view (the animators skip sampling what no camera sees, but only that).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Launch.h"
#include "content/Channel.h"
#include "engine/Assets.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "engine/Window.h"
#include "fixture/GameFixture.h"

namespace {

struct Pose {
  std::string path;
  float x, y, turn;
  bool active;
  bool operator==(const Pose&) const = default;
};

/// Every object's place after five seconds of the level, walking right once the countdown ends, frame by frame.
std::vector<Pose> Walk(std::optional<std::pair<int, int>> drawnAt) {
  wl::test::Game g(5);
  wl::Engine& e = g.engine();
  std::unique_ptr<wl::RenderDevice> device;
  if (drawnAt) {
    wl::OffscreenOptions o;
    o.artRoot = e.Get<wl::Assets>().PathOf("art");
    o.width = drawnAt->first;
    o.height = drawnAt->second;
    std::string error;
    device = wl::CreateOffscreenDevice(o, &error);
    EXPECT_TRUE(device) << error;
    e.Get<wl::Graphics>().SetDevice(device.get());
    e.Get<wl::UI>().SetDevice(device.get());
  }
  e.Get<wl::Graphics>().SetDrawing(drawnAt.has_value());
  e.Get<wl::UI>().drawInEndFrame = drawnAt.has_value();
  wl::content::SetUpChannel(e, "", std::nullopt);
  wl::app::LoadProgressBefore(e, "Level1");
  g.Load("Level1");
  g.SetAxis(1);
  for (int i = 0; i < 5 * 60; ++i) {
    e.Frame(1.f / 60.f);
    e.Get<wl::Graphics>().Present();
  }
  std::vector<Pose> out;
  for (wl::GameObject* o : e.objects())
    out.push_back({o->StablePath(), o->transform().position().x, o->transform().position().y,
                   o->transform().rotation(), o->activeInHierarchy()});
  return out;
}

TEST(HeadlessAndDrawn, TheSameSeedGivesTheSameRunWhetherAndWhereverItIsDrawn) {
  const std::vector<Pose> headless = Walk(std::nullopt);
  ASSERT_GT(headless.size(), 100u);
  EXPECT_EQ(Walk(std::make_pair(1280, 720)), headless);
  EXPECT_EQ(Walk(std::make_pair(600, 600)), headless);
}

}  // namespace
