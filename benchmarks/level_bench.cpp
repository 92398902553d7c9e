// Level1 in play, the character walking right with the plane (the axis held,
// as a player tilting the phone would; the built-in player is left out, its
// planning is no part of the game):
//   BM_Level1Step   one frame of one fixed step: every component, the
//                   animators, physics, contacts; nothing drawn. Beside it,
//                   the same Box2D world stepped bare, copied from the
//                   level's own every 25 steps so that it keeps solving the
//                   scene as it is now; reports stepUs, bareUs and stepRatio
//                   (goal: at most 2).
//   BM_Level1Frame  CPU time to build, draw and present one frame at
//                   1280x720 on the software renderer into memory (goal:
//                   under 2 ms).
// Each run starts the level afresh when its time is up or it has ended, so
// what is measured is play, not a finished level.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BareWorld.h"
#include "app/Launch.h"
#include "content/Channel.h"
#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "engine/UI.h"
#include "engine/Window.h"
#include "physics/PhysicsInternal.h"

namespace wl {
namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 250;     // the countdown and the first metres
constexpr int kStepsPerRun = 500;     // ten seconds of play, then afresh

class Level {
 public:
  explicit Level(bool draw) : engine_(EngineOptions{.seed = 3, .log = [](const std::string&) {}}) {
    std::string t = (std::filesystem::temp_directory_path() / "windloft-bench-XXXXXX").string();
    if (mkdtemp(t.data())) dataDir_ = t;
    content::LoadLayers(engine_);
    content::RegisterSceneFiles(engine_, content::Registry::Game());
    Platform& platform = engine_.Get<Platform>();
    platform.SetDataDir(dataDir_);
    platform.SetStore(std::make_unique<Store>(dataDir_, [](const std::string&) {}));
    if (draw) {
      OffscreenOptions o;
      o.artRoot = engine_.Get<Assets>().PathOf("art");
      device_ = CreateOffscreenDevice(o, &error);
      if (!device_) return;
      engine_.Get<Graphics>().SetDevice(device_.get());
      engine_.Get<UI>().SetDevice(device_.get());
    }
    engine_.Get<Graphics>().SetDrawing(draw);
    engine_.Get<UI>().drawInEndFrame = draw;
    content::SetUpChannel(engine_, "", std::nullopt);
    app::LoadProgressBefore(engine_, "Level1");
    Restart();
  }
  ~Level() {
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
  }

  void Restart() {
    engine_.LoadSceneNow("Level1");
    engine_.Get<Input>().SetRawAxis(1);
    for (int i = 0; i < kWarmUpSteps; ++i) Frame(kStep);
    steps_ = 0;
  }
  bool RunOver() const { return steps_ >= kStepsPerRun || engine_.activeSceneName() != "Level1"; }

  void Frame(float dt) {
    engine_.Frame(dt);
    if (device_) engine_.Get<Graphics>().Present();
    ++steps_;
  }
  b2World& world() { return engine_.Get<Physics>().impl().world; }
  Engine& engine() { return engine_; }

  std::string error;

 private:
  std::string dataDir_;
  Engine engine_;
  std::unique_ptr<RenderDevice> device_;
  int steps_ = 0;
};

void BM_Level1Step(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Level level(false);
  b2World bare(b2Vec2(0, -9.81f));
  double engineNs = 0, bareNs = 0;
  long n = 0;
  for (auto _ : state) {
    if (level.RunOver() || n % 25 == 0) {
      state.PauseTiming();
      if (level.RunOver()) level.Restart();
      bench::CopyWorld(level.world(), bare);
      state.ResumeTiming();
    }
    const auto t0 = Clock::now();
    level.Frame(kStep);
    const auto t1 = Clock::now();
    bare.Step(kStep, 8, 3);
    const auto t2 = Clock::now();
    engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    ++n;
  }
  state.counters["stepUs"] = engineNs / static_cast<double>(n) / 1000;
  state.counters["bareUs"] = bareNs / static_cast<double>(n) / 1000;
  state.counters["stepRatio"] = bareNs > 0 ? engineNs / bareNs : 0;
  int bodies = 0, awake = 0;
  for (const b2Body* b = level.world().GetBodyList(); b; b = b->GetNext()) {
    ++bodies;
    awake += b->GetType() != b2_staticBody && b->IsAwake();
  }
  state.counters["bodies"] = bodies;
  state.counters["awake"] = awake;
}
BENCHMARK(BM_Level1Step)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_Level1Frame(benchmark::State& state) {
  Level level(true);
  if (!level.error.empty()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  for (auto _ : state) {
    if (level.RunOver()) {
      state.PauseTiming();
      level.Restart();
      state.ResumeTiming();
    }
    level.Frame(1.f / 60.f);
  }
  state.counters["drawn"] = level.engine().Get<Graphics>().lastDrawCount();
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(2);

}  // namespace
}  // namespace wl
