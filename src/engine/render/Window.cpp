#include "engine/Window.h"

#include <SDL.h>

#include <filesystem>

#include "render/SdlRenderDevice.h"

namespace wl {

namespace {

// Whether OpenGL here would run on a GPU. Without one (no DRM device node,
// no NVIDIA device) Mesa rasterises OpenGL on the CPU, and for this 2D game
// SDL's own software renderer is the better choice by far: a frame costs a
// fraction of the CPU, and the game starts without loading LLVM, sooner and
// in a third of the memory.
bool HasGpu() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
#else
  return true;
#endif
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlRenderDevice> device;
  bool videoStarted = false;

  ~Impl() {
    device.reset();  // the renderer goes before its window
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& opts, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  auto impl = std::make_unique<Impl>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
  impl->videoStarted = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opts.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts.width,
                                  opts.height, flags);
  if (!impl->window) return fail("cannot open a window");
  SDL_SetWindowMinimumSize(impl->window, 320, 180);
  SDL_Renderer* r = nullptr;
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);  // SDL_RENDER_DRIVER still decides when set
  if ((!chosen || !*chosen) && !HasGpu()) {
    // The window's pixels then go straight to the display, not through a
    // texture of an OpenGL context (which would load Mesa after all).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r)
    r = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | (opts.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  // Without a GPU (a bare X server, a remote session) the software renderer still draws.
  if (!r) r = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return fail("cannot create a renderer");
  DeviceOptions deviceOpts = opts;
  if (deviceOpts.rasterCache.empty()) deviceOpts.rasterCache = SdlRenderDevice::DefaultRasterCache();
  deviceOpts.rasteriseAside = true;
  impl->device = std::make_unique<SdlRenderDevice>(r, nullptr, deviceOpts);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  // SDL's software renderer claims vsync, but on a window surface of its own
  // (no OpenGL texture behind it) nothing waits for the display.
  const bool direct = (info.flags & SDL_RENDERER_SOFTWARE) && !SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE);
  if (opts.vsync && (direct || !(info.flags & SDL_RENDERER_PRESENTVSYNC))) {
    // Nothing holds the frame loop to the display's rate: hold it here, or
    // it would spin as fast as the CPU allows.
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(impl->window);
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
    impl->device->PaceTo(hz);
  }
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

RenderDevice& Window::device() { return *impl_->device; }

uint32_t Window::id() const { return SDL_GetWindowID(impl_->window); }

void Window::SetFullscreen(bool on) {
  if (on == fullscreen()) return;
  SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

Vec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::pixelSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->device->renderer(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::WindowToPixels(Vec2 point) const {
  const Vec2 s = size(), p = pixelSize();
  return {s.x > 0 ? point.x * p.x / s.x : point.x, s.y > 0 ? point.y * p.y / s.y : point.y};
}

std::unique_ptr<RenderDevice> CreateOffscreenDevice(const OffscreenOptions& opts, std::string* error) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, opts.width, opts.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    if (error) *error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    if (error) *error = std::string("cannot make a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderDevice>(r, surface, opts);
}

}  // namespace wl
