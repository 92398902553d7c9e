#include "app/Run.h"

#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <cstring>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/Script.h"
#include "app/Soak.h"
#include "app/Launch.h"
#include "app/Report.h"
#include "app/autoplay/Autoplayer.h"
#include "content/Channel.h"
#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/Ads.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/AudioDevice.h"
#include "engine/Bridge.h"
#include "engine/EventPump.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/OutputFile.h"
#include "engine/Platform.h"
#include "engine/UI.h"
#include "engine/Window.h"

namespace wl::app {

namespace {

std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }

using Clock = std::chrono::steady_clock;

int Fail(const std::string& msg, int code = 1) {
  std::fprintf(stderr, "windloft: %s\n", msg.c_str());
  return code;
}


// Applies one script action through the same paths a player's input takes.
void Apply(wl::Engine& e, const ScriptAction& a) {
  using K = ScriptAction;
  auto& in = e.Get<wl::Input>();
  auto& ui = e.Get<wl::UI>();
  switch (a.kind) {
    case K::kAxis: in.SetRawAxis(a.value); break;
    case K::kTilt: in.SetAccelerationX(a.value); break;
    case K::kDown:
      if (!ui.PressByPath(a.target)) e.Log("script line " + std::to_string(a.line) + ": nothing to press at \"" + a.target + "\"");
      break;
    case K::kUp: ui.ReleaseByPath(a.target); break;
    case K::kClick:
      if (!ui.ClickByPath(a.target)) e.Log("script line " + std::to_string(a.line) + ": nothing to click at \"" + a.target + "\"");
      break;
    case K::kKeyDown: in.KeyDown(a.target); break;
    case K::kKeyUp: in.KeyUp(a.target); break;
    case K::kKey:
      in.KeyDown(a.target);
      in.KeyUp(a.target);
      break;
    case K::kQuit: e.Quit(); break;
  }
}

nlohmann::json SettingsJson(wl::Store& s) {
  nlohmann::json j = nlohmann::json::object();
  std::map<std::string, nlohmann::ordered_json> all;
  for (auto& [k, v] : s.ints()) all[k] = v;
  for (auto& [k, v] : s.strings()) all[k] = v;
  for (auto& [k, v] : all) j[k] = v;
  return j;
}

// WINDLOFT_STORE_TRACE=<file>: every save of the settings is appended to
// <file> as it starts ("writing <text>") and once it is on disk ("saved
// <text>"), one line each, in one write(2) so nothing sits in a buffer when
// the process is killed. Crash tests compare settings.json with these lines.
bool TraceSaves(wl::Store& store, const std::string& path, std::string* error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = "WINDLOFT_STORE_TRACE: cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  store.SetSaveObserver([fd](const std::string& text, bool done) {
    const std::string line = (done ? "saved " : "writing ") + text + "\n";
    for (size_t at = 0; at < line.size();) {
      const ssize_t n = write(fd, line.data() + at, line.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      at += static_cast<size_t>(n);
    }
  });
  return true;
}


// The window or the offscreen device, and the sound, as the options ask.
struct BackEnds {
  std::unique_ptr<wl::Window> window;
  std::unique_ptr<wl::RenderDevice> offscreen;
  wl::RenderDevice* device = nullptr;  ///< none in a headless run without a screenshot
};

bool OpenBackEnds(wl::Engine& engine, const Options& opt, BackEnds* b, std::string* error) {
  auto& assets = engine.Get<wl::Assets>();
  auto& audio = engine.Get<wl::Audio>();
  const auto log = [&engine](const std::string& m) { engine.Log(m); };
  if (opt.headless) {
    if (!opt.screenshotFile.empty()) {
      wl::OffscreenOptions oo;
      oo.artRoot = assets.PathOf("art");
      oo.fontFile = opt.fontFile;
      oo.log = log;
      b->offscreen = wl::CreateOffscreenDevice(oo, error);
      if (!b->offscreen) {
        *error = "cannot draw offscreen: " + *error;
        return false;
      }
      b->device = b->offscreen.get();
    }
  } else {
    wl::WindowOptions wo;
    wo.artRoot = assets.PathOf("art");
    wo.fontFile = opt.fontFile;
    wo.fullscreen = opt.fullscreen;
    wo.log = log;
    b->window = wl::Window::Open(wo, error);
    if (!b->window) {
      *error = "cannot open a window: " + *error;
      return false;
    }
    b->device = &b->window->device();
    engine.Get<wl::Platform>().device().ApplyScreenSaver();
    if (!opt.mute) audio.OpenDeviceAside(&wl::OpenAudioDevice);
  }
  audio.SetMuted(opt.mute);
  engine.Get<wl::Graphics>().SetDevice(b->device);
  engine.Get<wl::UI>().SetDevice(b->device);
  // Headless runs draw only the frame that is saved.
  engine.Get<wl::Graphics>().SetDrawing(!opt.headless);
  engine.Get<wl::UI>().drawInEndFrame = !opt.headless;
  return true;
}

// Frames until the game quits, a signal comes or --seconds have passed, one
// Step() each: a browser calls Step() from its own frame callback, since a
// page that never returns to the browser never shows a frame.
class FrameLoop {
 public:
  FrameLoop(wl::Engine& engine, const Options& opt, BackEnds& b, const std::vector<ScriptAction>& script, Soak* soak)
      : engine_(engine), opt_(opt), b_(b), script_(script), soak_(soak) {}

  /// False once the frames are over.
  bool Step() {
    const auto& time = engine_.time();
    if (engine_.quitRequested() || gStop) return false;
    float dt = 1.f / 60.f;
    if (b_.window) {
      const wl::PumpResult r = wl::PumpEvents(engine_);
      if (r.quit) return false;
      if (r.toggleFullscreen) b_.window->ToggleFullscreen();
      if (r.minimized) minimized_ = true;
      if (r.restored) minimized_ = false;
      const auto now = Clock::now();
      dt = std::min(0.1f, std::chrono::duration<float>(now - last_).count());
      last_ = now;
      if (minimized_) {
        // The game's steps stop while nobody can see it.
#ifndef __EMSCRIPTEN__
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
#endif
        return true;
      }
    }
    while (nextAction_ < script_.size() && script_[nextAction_].at <= time.unscaledTime + 1e-9)
      Apply(engine_, script_[nextAction_++]);
    if (engine_.quitRequested()) return false;
    if (soak_) soak_->BeforeFrame();
    engine_.Frame(dt);
    if (b_.device && engine_.activeSceneName() != shownScene_) {
      // Only the frame after a load shows what the new scene draws.
      if (!shownScene_.empty()) sceneChanged_ = true;
      shownScene_ = engine_.activeSceneName();
    } else if (sceneChanged_ && b_.device) {
      b_.device->SceneChanged();
      sceneChanged_ = false;
    }
    if (b_.window) engine_.Get<wl::Graphics>().Present();
    return !(opt_.seconds && time.unscaledTime + 1e-9 >= *opt_.seconds);
  }

 private:
  wl::Engine& engine_;
  const Options& opt_;
  BackEnds& b_;
  const std::vector<ScriptAction>& script_;
  Soak* soak_;
  size_t nextAction_ = 0;
  Clock::time_point last_ = Clock::now();
  bool minimized_ = false;
  std::string shownScene_;
  bool sceneChanged_ = false;
};

/// False, with `error`, when the picture was not saved.
bool SaveScreenshot(wl::Engine& engine, const std::string& file, wl::RenderDevice& device, std::string* error) {
  // The last frame once more, overlays included, saved before it is
  // presented: a window's back buffer is undefined after a present.
  auto& graphics = engine.Get<wl::Graphics>();
  graphics.SetDrawing(true);
  graphics.DrawCameras();
  engine.Get<wl::UI>().Draw(device);
  engine.Get<wl::RewardedVideos>().Draw(device);
  engine.Get<wl::ChannelBridge>().Draw(device);
  const bool saved = device.SaveScreenshot(file, error);
  device.Present();
  return saved;
}

bool WriteReport(wl::Engine& engine, const std::string& file, Clock::time_point wallStart, const Soak* soak,
                 std::string* error) {
  const auto& time = engine.time();
  nlohmann::ordered_json report;
  report["scene"] = engine.activeSceneName();
  report["steps"] = time.fixedStepCount;
  report["gameSeconds"] = time.time;
  report["wallMs"] = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
  FillReport(engine, report);
  report["rssMb"] = ResidentMb();
  if (soak) report["soak"] = soak->Summary();
  return wl::WriteOutputFile(file, report.dump() + "\n", error);
}

// What is left once the frames are over: the report, the screenshot and the
// exit code.
int Finish(wl::Engine& engine, const Options& opt, BackEnds& backEnds, Soak* soak, Clock::time_point wallStart) {
  std::string error;
  // A soak that ends before its time proves less than it claims: it fails.
  const bool soakCutShort = soak && engine.quitRequested();
  if (soak) {
    if (soakCutShort)
      engine.Log("soak: the game quit by itself in \"" + engine.activeSceneName() + "\" after " +
                 std::to_string(engine.time().unscaledTime) + " s");
    std::fprintf(stderr, "soak: %s\n", soak->Summary().dump().c_str());
  }
  engine.NotifyQuit();
  // A picture that was not saved fails the run, after the report.
  std::string shotError;
  if (!opt.screenshotFile.empty() && backEnds.device && !SaveScreenshot(engine, opt.screenshotFile, *backEnds.device, &error))
    shotError = "cannot save the screenshot: " + error;
  if (!opt.reportFile.empty() && !WriteReport(engine, opt.reportFile, wallStart, soak, &error))
    return Fail("cannot save the report: " + error);
  if (!shotError.empty()) return Fail(shotError);
  return soakCutShort ? 3 : 0;
}

#ifdef __EMSCRIPTEN__
struct WebRun {
  std::unique_ptr<wl::Engine> engine;
  Options opt;
  std::unique_ptr<BackEnds> backEnds;
  std::vector<ScriptAction> script;
  std::unique_ptr<Soak> soak;
  Clock::time_point wallStart;
  std::unique_ptr<FrameLoop> frames;
};

void WebFrame(void* arg) {
  auto* web = static_cast<WebRun*>(arg);
  if (web->frames->Step()) return;
  emscripten_cancel_main_loop();
  const int code = Finish(*web->engine, web->opt, *web->backEnds, web->soak.get(), web->wallStart);
  delete web;
  emscripten_force_exit(code);
}
#endif

}  // namespace

int Run(int argc, char** argv) {
  const auto wallStart = Clock::now();
#if defined(__GLIBC__)
  // Rasters and sound clips are blocks of megabytes that come and go with
  // the scenes. glibc would raise its threshold for mapping blocks of their
  // own to the size of the largest one freed, after which they come from the
  // heap and what is freed stays with the process; rasters made on worker
  // threads would also stay in arenas of their own. A fixed threshold gives
  // every large block back when it is freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_ARENA_MAX, 4);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto parsed = ParseOptions(args, &error);
  if (!parsed) {
    std::fprintf(stderr, "windloft: %s\n\n%s", error.c_str(), Usage().c_str());
    return 2;
  }
  const Options& opt = *parsed;
  if (opt.help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("windloft %s\n", WINDLOFT_VERSION);
    return 0;
  }

  // A hang-up ends the game as a termination does. Not restarted, so that a
  // start-up waiting in a read (a script from a pipe) ends too.
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigaction(sig, &sa, nullptr);
  }
  if (opt.headless) {
    // No window and no sound device: SDL's stand-ins, and never a GPU.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  }

  std::vector<ScriptAction> script;
  if (!opt.scriptFile.empty()) {
    std::string text;
    if (!ReadScriptFile(opt.scriptFile, &text, &error)) return gStop ? 0 : Fail(error, 2);
    auto s = ParseScript(text, &error);
    if (!s) return Fail("script " + opt.scriptFile + ":" + error, 2);
    script = std::move(*s);
  }

  auto engineOwner = std::make_unique<wl::Engine>(wl::EngineOptions{.seed = opt.seed, .log = {}});
  wl::Engine& engine = *engineOwner;
  auto& assets = engine.Get<wl::Assets>();
  if (!opt.assetsDir.empty()) assets.SetRoot(opt.assetsDir);
  try {
    content::LoadLayers(engine);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }

  auto& platform = engine.Get<wl::Platform>();
  if (!opt.packageName.empty() && !platform.build().SetPackageName(opt.packageName, &error))
    return Fail(error, 2);
  std::string dataDir = opt.dataDir.empty() ? wl::DefaultDataDir() : opt.dataDir;
  if (dataDir.empty()) {
    dataDir = "windloft-data";
    engine.Log("no user data folder; progress goes to ./" + dataDir);
  }
  platform.SetDataDir(dataDir);
  platform.SetStore(std::make_unique<wl::Store>(dataDir, [&engine](const std::string& m) { engine.Log(m); }));
  if (const char* trace = std::getenv("WINDLOFT_STORE_TRACE"); trace && *trace) {
    if (!TraceSaves(platform.store(), trace, &error)) return Fail(error);
  }

  if (opt.printSettings) {
    std::cout << SettingsJson(platform.store()).dump() << "\n";
    return 0;
  }
  if (platform.store().HeldElsewhere())
    return Fail("another copy of the game is running with the progress in " + dataDir +
                "; only one may play with it at a time (quit the other, or give this one another --data-dir)");

  content::RegisterSceneFiles(engine, content::Registry::Game());
  const std::string first = opt.scene.empty() ? DefaultScene(engine) : opt.scene;
  if (!engine.HasScene(first)) {
    std::string known;
    for (const std::string& name : Soak::SceneFiles(engine)) known += (known.empty() ? "" : ", ") + name;
    return Fail("no scene named \"" + first + "\" (the scenes are: " + known + ")");
  }
  // Built once and checked whole, its assets included, before anything is
  // opened or stored: a scene that cannot be used stops the launch with
  // nothing touched. It wakes once the back-ends are there.
  FirstScene firstScene(engine, first);
  try {
    firstScene.Build();
  } catch (const std::exception& e) {
    return Fail("cannot load scene \"" + first + "\": " + e.what());
  }
  auto backEnds = std::make_unique<BackEnds>();
  if (!OpenBackEnds(engine, opt, backEnds.get(), &error)) return Fail(error);
  content::SetUpChannel(engine, opt.adsMode, opt.videoSeconds);
  firstScene.Wake();

  if (opt.autoplay) {
    try {
      StartAutoplay(engine, opt.seek);
    } catch (const std::exception& e) {
      return Fail(std::string("cannot start the built-in player: ") + e.what());
    }
  }
  std::unique_ptr<Soak> soak;
  if (opt.soak) soak = std::make_unique<Soak>(engine, opt.seed, Soak::SceneFiles(engine));

#ifdef __EMSCRIPTEN__
  if (!opt.headless) {
    // The browser draws between frames: the frames run from its callback and
    // the run ends in it. Everything the frames use moves to the heap, since
    // handing over to the browser leaves this function's stack behind.
    auto* web = new WebRun{std::move(engineOwner), *parsed, std::move(backEnds), std::move(script), std::move(soak),
                           wallStart, nullptr};
    web->frames = std::make_unique<FrameLoop>(*web->engine, web->opt, *web->backEnds, web->script, web->soak.get());
    emscripten_set_main_loop_arg(WebFrame, web, 0, 1);
    return 0;  // not reached: the browser's loop took over
  }
#endif
  {
    FrameLoop frames(engine, opt, *backEnds, script, soak.get());
    while (frames.Step()) {
    }
  }
  return Finish(engine, opt, *backEnds, soak.get(), wallStart);
}


}  // namespace wl::app
