// Level1 in play, the character walking right with the plane (the axis held,
// as a player tilting the phone would; the built-in player is left out, its
// planning is no part of the game):
//   BM_Level1Step      one frame of one fixed step: every component, the
//                      animators, physics, contacts; nothing drawn. Beside it,
//                      the same Box2D world stepped bare, copied from the
//                      level's own every 25 steps so that it keeps solving the
//                      scene as it is now; reports stepUs, bareUs and stepRatio
//                      (goal: at most 1.8).
//   BM_Level1LongStep  the same on a course 8 times as long (written by
//                      tools/bench/long_course.py into the assets folder named
//                      by WINDLOFT_BENCH_LONG_ASSETS; skipped without it):
//                      what is far away must cost nothing (goal: at most 2).
//   BM_Level1Play      headless frames of 1/60 s in play, as --headless runs
//                      them (Update, the fixed steps, nothing drawn, no sound
//                      device); reports simSpeed, game seconds per wall second
//                      (goal: at least 1000).
//   BM_Level1Frame     CPU time to build, draw and present one frame in play at
//                      1280x720 on the software renderer: into a real window
//                      when there is a display (the bench gives it a virtual
//                      one), else into memory; reports window=1 or 0 (goal:
//                      under 1.5 ms).
//   BM_Profile_*       fixed work for callgrind (see at the end).
//   BM_Level1Dialog    the same with the pause panel and its dim layer up over
//                      the frozen level (goal: under 3 ms).
// Only play counts: the character alive and no panel up, and for a drawn
// frame the plane in the camera's view too. A run starts the level afresh
// when its time is up or play has stopped (a pit, the rebirth offer, the
// finish, the plane out of sight).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BareWorld.h"
#include "app/Launch.h"
#include "content/Channel.h"
#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "engine/UI.h"
#include "engine/Window.h"
#include "game/player/PlayerController.h"
#include "physics/PhysicsInternal.h"

namespace wl {
namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 250;  // the countdown and the first metres
constexpr int kStepsPerRun = 500;  // ten seconds of play, then afresh
// The drawn frames start as the countdown ends: left alone the plane glides
// down behind the walking character and is out of view about 2 s later.
constexpr int kFrameWarmUpSteps = 130;

enum class Draw { None, Window };
/// What counts as play: for the step, the character alive with no panel up;
/// for a drawn frame the plane must be in view as well.
enum class Play { Alive, PlaneInView };

class Level {
 public:
  Level(Draw draw, Play play, std::string scene, std::filesystem::path assetsRoot = {})
      : engine_(EngineOptions{.seed = 3, .log = [](const std::string&) {}}),
        scene_(std::move(scene)),
        play_(play),
        warmUp_(play == Play::PlaneInView ? kFrameWarmUpSteps : kWarmUpSteps) {
    std::string t = (std::filesystem::temp_directory_path() / "windloft-bench-XXXXXX").string();
    if (mkdtemp(t.data())) dataDir_ = t;
    if (!assetsRoot.empty()) engine_.Get<Assets>().SetRoot(assetsRoot);
    content::LoadLayers(engine_);
    content::RegisterSceneFiles(engine_, content::Registry::Game());
    Platform& platform = engine_.Get<Platform>();
    platform.SetDataDir(dataDir_);
    platform.SetStore(std::make_unique<Store>(dataDir_, [](const std::string&) {}));
    if (draw == Draw::Window) {
      // Rasters go to a cache folder of the run's own, never the user's.
      const std::filesystem::path art = engine_.Get<Assets>().PathOf("art");
      const std::filesystem::path cache = std::filesystem::path(dataDir_) / "rasters";
      RenderDevice* device = nullptr;
      if (const char* d = std::getenv("DISPLAY"); d && *d) {
        WindowOptions o;
        o.artRoot = art;
        o.rasterCache = cache;
        o.vsync = false;
        window_ = Window::Open(o, &error);
        if (window_) device = &window_->device();
      }
      if (!device) {
        error.clear();
        OffscreenOptions o;
        o.artRoot = art;
        o.rasterCache = cache;
        offscreen_ = CreateOffscreenDevice(o, &error);
        device = offscreen_.get();
      }
      if (!device) return;
      engine_.Get<Graphics>().SetDevice(device);
      engine_.Get<UI>().SetDevice(device);
    }
    engine_.Get<Graphics>().SetDrawing(draw != Draw::None);
    engine_.Get<UI>().drawInEndFrame = draw != Draw::None;
    content::SetUpChannel(engine_, "", std::nullopt);
    app::LoadProgressBefore(engine_, scene_);
    Restart();
  }
  ~Level() {
    window_.reset();
    offscreen_.reset();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
  }

  void Restart() {
    engine_.LoadSceneNow(scene_);
    engine_.Get<Input>().SetRawAxis(1);
    for (int i = 0; i < warmUp_; ++i) Frame(kStep);
    player_ = {};
    for (GameObject* o : engine_.objects())
      if (auto* p = o->GetComponent<PlayerController>(); p && p->isActiveAndEnabled()) player_ = Handle<PlayerController>(p);
    panels_.clear();
    for (const char* name : {"RebirthConfirm", "PausePanel", "FinishScreen/Panel"})
      if (GameObject* o = engine_.FindIncludingInactive(name)) panels_.emplace_back(o);
    steps_ = 0;
    ++restarts_;
  }

  /// The character alive and in charge, no panel up, the plane in view.
  /// Cheap enough to ask every frame: what it looks at is found once a run.
  bool InPlay() {
    if (engine_.activeSceneName() != scene_) return false;
    PlayerController* player = player_.get();
    if (!player || !player->isActiveAndEnabled() || player->onDeadState || player->onFinishLine) return false;
    for (const Handle<GameObject>& h : panels_)
      if (const GameObject* o = h.get(); o && o->activeInHierarchy()) return false;
    if (play_ == Play::Alive) return true;
    const Camera* cam = engine_.Get<Graphics>().mainCamera();
    const GameObject* plane = player->plane.get();
    if (!cam || !plane) return false;
    const Rect v = cam->ViewRect();
    const Vec2 p = plane->transform().position();
    return p.x >= v.x && p.x <= v.x + v.w && p.y >= v.y && p.y <= v.y + v.h;
  }
  bool RunOver() { return steps_ >= kStepsPerRun || !InPlay(); }

  /// Opens the pause panel over the level, as the pause button does.
  bool Pause() {
    engine_.SendMessage("PauseButton", "OnDidNotPlayButtonClick");
    Frame(kStep);
    return engine_.Find("PausePanel") != nullptr;
  }

  void Frame(float dt) {
    engine_.Frame(dt);
    engine_.Get<Graphics>().Present();
    ++steps_;
  }
  b2World& world() { return engine_.Get<Physics>().impl().world; }
  Engine& engine() { return engine_; }
  bool windowed() const { return window_ != nullptr; }
  int restarts() const { return restarts_; }

  std::string error;

 private:
  std::string dataDir_;
  Engine engine_;
  std::string scene_;
  Play play_;
  int warmUp_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<RenderDevice> offscreen_;
  Handle<PlayerController> player_;
  std::vector<Handle<GameObject>> panels_;
  int steps_ = 0;
  int restarts_ = 0;
};

void StepRatio(benchmark::State& state, Level& level) {
  using Clock = std::chrono::steady_clock;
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
  int bodies = 0, awake = 0, awakeKinematic = 0;
  for (const b2Body* b = level.world().GetBodyList(); b; b = b->GetNext()) {
    ++bodies;
    awake += b->GetType() != b2_staticBody && b->IsAwake();
    awakeKinematic += b->GetType() == b2_kinematicBody && b->IsAwake();
  }
  state.counters["bodies"] = bodies;
  state.counters["awake"] = awake;
  state.counters["awakeKinematic"] = awakeKinematic;
  state.counters["objects"] = static_cast<double>(level.engine().objects().size());
  state.counters["restarts"] = level.restarts();
}

void BM_Level1Step(benchmark::State& state) {
  Level level(Draw::None, Play::Alive, "Level1");
  StepRatio(state, level);
}
BENCHMARK(BM_Level1Step)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_Level1LongStep(benchmark::State& state) {
  const char* root = std::getenv("WINDLOFT_BENCH_LONG_ASSETS");
  if (!root || !*root) {
    state.SkipWithError("WINDLOFT_BENCH_LONG_ASSETS names no assets folder with Level1Long");
    return;
  }
  Level level(Draw::None, Play::Alive, "Level1Long", root);
  StepRatio(state, level);
}
BENCHMARK(BM_Level1LongStep)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_Level1Play(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Level level(Draw::None, Play::Alive, "Level1");
  double wallNs = 0;
  long n = 0;
  for (auto _ : state) {
    if (level.RunOver()) {
      state.PauseTiming();
      level.Restart();
      state.ResumeTiming();
    }
    const auto t0 = Clock::now();
    level.Frame(1.f / 60.f);
    wallNs += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    ++n;
  }
  state.counters["simSpeed"] = wallNs > 0 ? (static_cast<double>(n) / 60.0) / (wallNs / 1e9) : 0;
}
BENCHMARK(BM_Level1Play)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_Level1Frame(benchmark::State& state) {
  Level level(Draw::Window, Play::PlaneInView, "Level1");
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
  state.counters["window"] = level.windowed();
  state.counters["restarts"] = level.restarts();
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(2);

void BM_Level1Dialog(benchmark::State& state) {
  Level level(Draw::Window, Play::PlaneInView, "Level1");
  if (!level.error.empty() || !level.Pause()) {
    state.SkipWithError(level.error.empty() ? "the pause panel did not open" : level.error.c_str());
    return;
  }
  for (auto _ : state) level.Frame(1.f / 60.f);
  state.counters["drawn"] = level.engine().Get<Graphics>().lastDrawCount();
  state.counters["window"] = level.windowed();
}
BENCHMARK(BM_Level1Dialog)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(2);

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// For callgrind, not for ./bench: a fixed number of steps or frames in play,
// inside one function that the profiler can be told to count alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*ProfiledSteps*' \
//     windloft_bench --benchmark_filter=BM_Profile_Level1Step
// The counts are per call of the function: divide by kProfiled.
constexpr int kProfiled = 50;

[[gnu::noinline]] void ProfiledSteps(Level& level) {
  for (int i = 0; i < kProfiled; ++i) level.Frame(kStep);
}
[[gnu::noinline]] void ProfiledFrames(Level& level) {
  for (int i = 0; i < kProfiled; ++i) level.Frame(1.f / 60.f);
}

void BM_Profile_Level1Step(benchmark::State& state) {
  Level level(Draw::None, Play::Alive, "Level1");
  for (auto _ : state) ProfiledSteps(level);
  state.counters["inPlay"] = level.InPlay();
}
BENCHMARK(BM_Profile_Level1Step)->Iterations(1);

// The same steps on the long course (WINDLOFT_BENCH_LONG_ASSETS), where what
// grows with the course's length shows.
void BM_Profile_Level1LongStep(benchmark::State& state) {
  const char* root = std::getenv("WINDLOFT_BENCH_LONG_ASSETS");
  if (!root || !*root) {
    state.SkipWithError("WINDLOFT_BENCH_LONG_ASSETS names no assets folder with Level1Long");
    return;
  }
  Level level(Draw::None, Play::Alive, "Level1Long", root);
  for (auto _ : state) ProfiledSteps(level);
  state.counters["inPlay"] = level.InPlay();
}
BENCHMARK(BM_Profile_Level1LongStep)->Iterations(1);

void BM_Profile_Level1Frame(benchmark::State& state) {
  Level level(Draw::Window, Play::PlaneInView, "Level1");
  for (auto _ : state) ProfiledFrames(level);
  state.counters["inPlay"] = level.InPlay();
  state.counters["window"] = level.windowed();
}
BENCHMARK(BM_Profile_Level1Frame)->Iterations(1);

}  // namespace
}  // namespace wl
