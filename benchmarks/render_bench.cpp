// CPU time of one drawn and presented frame at 1280x720 on the software
// renderer: about 200 sprites of the characters' art, the marker line and a
// few HUD texts, the way a busy level looks.
#include <benchmark/benchmark.h>

#include <string>

#include "content/Tuning.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/LineRenderer.h"
#include "engine/Sprite.h"
#include "engine/Window.h"

namespace wl {
namespace {

struct Scene {
  Engine engine;
  std::unique_ptr<RenderDevice> device;
  Camera* camera = nullptr;
  std::vector<SpriteRenderer*> sprites;

  Scene() {
    std::string err;
    device = CreateOffscreenDevice({}, &err);
    if (!device) throw std::runtime_error(err);
    engine.Get<Graphics>().SetDevice(device.get());
    camera = &engine.CreateObject("Main Camera").AddComponent<Camera>();
    camera->orthographicSize = 3.6f;
    const char* who[] = {"greenhatboy", "apeman", "yellowhatboy", "whitenurse", "coloredegg"};
    for (int i = 0; i < 200; ++i) {
      GameObject& o = engine.CreateObject("s" + std::to_string(i));
      o.transform().SetPosition({-6.f + static_cast<float>(i % 20) * 0.65f, -3.f + static_cast<float>(i / 20) * 0.65f});
      o.transform().SetLocalScale({0.6f, 0.6f});
      auto& s = o.AddComponent<SpriteRenderer>();
      s.sprite = std::string("player/") + who[i % 5] + "/idle_" + std::to_string(i % 2) + ".svg";
      s.flipX = i % 3 == 0;
      s.sortingOrder = i % 7;
      sprites.push_back(&s);
    }
    auto& line = engine.CreateObject("Line").AddComponent<LineRenderer>();
    // The marker line, down to the first level's ground line.
    const float* ground = content::GetTuning(engine).GroundLine("Level1");
    line.positions = {{2, 3.6f}, {2, ground ? *ground : 0}};
    line.width = 0.05f;
  }

  void Frame() {
    engine.Frame(0);
    TextDraw t;
    t.pixelSize = 28;
    t.alignX = 0;
    t.shadow = true;
    t.box = {20, 10, 400, 40};
    t.text = "路程：<color=#e75952>42</color>";
    device->DrawText(t);
    t.box = {20, 50, 400, 40};
    t.text = "分数：1234";
    device->DrawText(t);
    t.box = {860, 10, 400, 40};
    t.text = "风力：40";
    device->DrawText(t);
    engine.Get<Graphics>().Present();
  }
};

void BM_FrameStill(benchmark::State& state) {
  Scene scene;
  scene.Frame();  // rasterise once; the loop measures the steady state
  for (auto _ : state) scene.Frame();
  state.counters["drawn"] = scene.engine.Get<Graphics>().lastDrawCount();
}
BENCHMARK(BM_FrameStill)->Unit(benchmark::kMillisecond);

// The camera scrolls and every sprite turns a little each frame: the sizes
// stay, so nothing is rasterised again, but every copy is a rotated one.
void BM_FrameScrollingAndTurning(benchmark::State& state) {
  Scene scene;
  scene.Frame();
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    scene.camera->transform().SetPosition({0.5f * t, 0});
    for (SpriteRenderer* s : scene.sprites) s->transform().SetLocalRotation(t * 20);
    scene.Frame();
  }
}
BENCHMARK(BM_FrameScrollingAndTurning)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wl
