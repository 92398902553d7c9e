// CPU time of one frame of the Demo scene at 1280x720, built (updates, UI
// layout), drawn (three cameras, sprites, a line, rich text, the UI) and
// presented, the way the frame loop does it:
//   BM_DemoFrame/offscreen  the software renderer into memory: no display needed;
//   BM_DemoFrame/software   the software renderer on a real window;
//   BM_DemoFrame/opengl     SDL's OpenGL renderer on a real window (Mesa's
//                           software rasteriser where there is no GPU; for
//                           information).
// The window cases need an X display: tools/bench/demo.sh runs them on Xvfb.
// CPU is the whole process's, so the rasteriser's threads count too.
// The goal is under 2 ms a frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "engine/UI.h"
#include "engine/Window.h"

namespace wl {
namespace {

enum class Backend { kOffscreen, kSoftwareWindow, kOpenGLWindow };

class DemoFrame {
 public:
  /// Empty `error` when the Demo is loaded and drawing.
  DemoFrame(Backend backend, std::string* error) : engine_(EngineOptions{.log = [](const std::string&) {}}) {
    std::string t = (std::filesystem::temp_directory_path() / "windloft-bench-XXXXXX").string();
    if (mkdtemp(t.data())) dataDir_ = t;
    content::LoadLayers(engine_);
    content::RegisterSceneFiles(engine_, content::Registry::Game());
    Platform& platform = engine_.Get<Platform>();
    platform.SetDataDir(dataDir_);
    platform.SetStore(std::make_unique<Store>(dataDir_, [](const std::string&) {}));
    const std::filesystem::path art = engine_.Get<Assets>().PathOf("art");
    RenderDevice* device = nullptr;
    if (backend == Backend::kOffscreen) {
      OffscreenOptions o;
      o.artRoot = art;
      offscreen_ = CreateOffscreenDevice(o, error);
      device = offscreen_.get();
    } else {
      const char* display = std::getenv("DISPLAY");
      if (!display || !*display) {
        *error = "needs an X display (run tools/bench/demo.sh, or under xvfb-run)";
        return;
      }
      const bool gl = backend == Backend::kOpenGLWindow;
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, gl ? "opengl" : "software");
      // Otherwise SDL shows a software window through an OpenGL texture.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, gl ? "1" : "0");
      WindowOptions o;
      o.artRoot = art;
      o.vsync = false;  // the frame's own cost, not the display's rate
      window_ = Window::Open(o, error);
      if (window_) device = &window_->device();
    }
    if (!device) return;
    error->clear();
    auto& graphics = engine_.Get<Graphics>();
    graphics.SetDevice(device);
    engine_.Get<UI>().SetDevice(device);
    graphics.SetDrawing(true);
    engine_.Get<UI>().drawInEndFrame = true;
    engine_.LoadSceneNow("Demo");
  }

  ~DemoFrame() {
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
  }

  void Frame() {
    engine_.Frame(1.f / 60.f);
    engine_.Get<Graphics>().Present();
  }
  int drawn() { return engine_.Get<Graphics>().lastDrawCount(); }

 private:
  std::string dataDir_;
  Engine engine_;
  std::unique_ptr<RenderDevice> offscreen_;
  std::unique_ptr<Window> window_;
};

void BM_DemoFrame(benchmark::State& state, Backend backend) {
  std::string error;
  DemoFrame demo(backend, &error);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The first frames rasterise the art at its size; the loop measures the
  // steady state a player sees.
  for (int i = 0; i < 3; ++i) demo.Frame();
  for (auto _ : state) demo.Frame();
  state.counters["drawn"] = demo.drawn();
}
BENCHMARK_CAPTURE(BM_DemoFrame, offscreen, Backend::kOffscreen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_DemoFrame, software, Backend::kSoftwareWindow)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_DemoFrame, opengl, Backend::kOpenGLWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace wl
