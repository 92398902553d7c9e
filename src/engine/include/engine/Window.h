#pragma once
// The SDL back-ends of RenderDevice: a real window, or an offscreen surface
// for headless screenshots. Either draws SVG art rasterised at the size it is
// shown and Chinese text in the system CJK font.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/RenderDevice.h"

namespace wl {

/// What both back-ends share.
struct DeviceOptions {
  /// Folder of the art; empty = Assets::DefaultRoot() / "art".
  std::filesystem::path artRoot;
  /// A font file to use instead of the fontconfig match (the app's --font).
  std::string fontFile;
  /// Sink for problems (missing art, no font); defaults to stderr.
  std::function<void(const std::string&)> log;
  /// Folder where rasterised art is kept between launches; empty: none for
  /// an offscreen device, the user's cache folder for a window.
  std::filesystem::path rasterCache;
  /// Art not yet rasterised at the size a frame wants is made for the whole
  /// frame at once, on worker threads, and the frame's drawing from the first
  /// such image on waits for it until Present (or a read of the pixels). A
  /// window does this; an offscreen device draws each image as it comes
  /// unless told to.
  bool rasteriseAside = false;
};

struct WindowOptions : DeviceOptions {
  int width = 1280, height = 720;  ///< in window points
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "windloft";
};

/// A resizable, HiDPI-aware window. The 16:9 view is letterboxed inside it at
/// any shape; the device follows size changes on its own at each frame.
class Window {
 public:
  /// Starts SDL video and opens the window; nullptr with a message on failure.
  static std::unique_ptr<Window> Open(const WindowOptions& opts, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  RenderDevice& device();
  /// The SDL window id, to match window events.
  uint32_t id() const;

  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
  bool fullscreen() const;

  /// Size in window points (what mouse events use) and in drawable pixels.
  Vec2 size() const;
  Vec2 pixelSize() const;
  /// A mouse or touch position in window points to output pixels (the
  /// coordinates of RenderDevice::view()).
  Vec2 WindowToPixels(Vec2 point) const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

struct OffscreenOptions : DeviceOptions {
  int width = 1280, height = 720;
};

/// A software renderer over a memory surface; needs no display.
std::unique_ptr<RenderDevice> CreateOffscreenDevice(const OffscreenOptions& opts, std::string* error);

}  // namespace wl
