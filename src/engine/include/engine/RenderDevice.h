#pragma once
// What drawing needs from a back-end, in output pixels (origin top-left, y
// down). The graphics and UI subsystems turn world and canvas coordinates
// into these calls; the SDL back-end draws them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace wl {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

/// Width over height of the game's view; every output shape is letterboxed to it.
constexpr float kViewAspect = 16.0f / 9.0f;

/// The largest `aspect` rectangle centred in an output of outW x outH pixels,
/// in whole pixels; the rest are the black bars.
PixelRect LetterboxView(int outW, int outH, float aspect = kViewAspect);

struct ImageDraw {
  std::string image;        ///< asset path under assets/art, e.g. "player/greenhatboy/idle_0.svg"
  PixelRect dst;            ///< where the whole image goes before rotation
  float rotationDeg = 0;    ///< counter-clockwise on screen, about the centre of dst
  bool flipX = false, flipY = false;
  Color tint{1, 1, 1, 1};
  /// Horizontal fill from the left, 0..1 (power bars); 1 draws all.
  float fill = 1;
};

struct TextDraw {
  std::string text;         ///< may hold <color=...>...</color> tags
  PixelRect box;
  float pixelSize = 24;
  Color color{0, 0, 0, 1};
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vec2 shadowOffset{2, -2}; ///< in pixels, y up as authored
  int alignX = 1;           ///< 0 left, 1 centre, 2 right
  int alignY = 1;           ///< 0 top, 1 middle, 2 bottom
  bool wrap = true;
  bool bold = false;
  /// Turns the whole text counter-clockwise on screen about the centre of box.
  float rotationDeg = 0;
  /// The glyph size the lines are rendered and laid out at, drawn scaled to
  /// pixelSize (world text whose scale animates); 0 renders at pixelSize.
  float rasterSize = 0;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  /// Size of the drawable area in pixels (the 16:9 view, letterboxed).
  virtual PixelRect view() const = 0;
  /// Starts a frame: the whole output black (the bars), drawing clipped to view().
  virtual void BeginFrame() = 0;
  /// Fills the view (cameras with a solid clear colour).
  virtual void Clear(Color c) = 0;
  virtual void DrawImage(const ImageDraw& d) = 0;
  virtual void FillRect(const PixelRect& r, Color c) = 0;
  virtual void DrawPolyline(const std::vector<Vec2>& pixels, float width, Color c) = 0;
  virtual void DrawText(const TextDraw& t) = 0;
  virtual void Present() = 0;
  /// Writes the frame as PNG; false with a message on failure. On a window
  /// call it after drawing and before Present; an offscreen target keeps its
  /// last frame, so there any time works.
  virtual bool SaveScreenshot(const std::string& path, std::string* error) = 0;
  /// Natural size in pixels (100 per world unit) of an art file; {0,0} if unknown.
  virtual Vec2 ImageSize(const std::string& image) = 0;

  /// The font for all text (the app's --font); empty goes back to the system
  /// CJK font found through fontconfig.
  virtual void SetFontFile(const std::string& path) {}
  /// The folder `ImageDraw::image` paths are relative to (assets/art).
  virtual void SetArtRoot(const std::filesystem::path& artRoot) {}
  /// Another scene is shown from the next frame on: what the scene before
  /// drew and the next one does not is dropped before the next one's art is
  /// made, rather than held beside it until it ages out.
  virtual void SceneChanged() {}
};

}  // namespace wl
