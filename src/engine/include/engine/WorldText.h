#pragma once
// Text in the world: words that belong to an object (a speech bubble's cry)
// rather than to the screen. Drawn by the cameras that see the object's layer,
// sorted among sprites by sorting layer and order, moved, turned and scaled
// by the object's transform. Glyphs are rasterised at the size shown, in
// steps of 2^(1/8) of the unscaled size while the scale animates, so a text
// that pops in and out does not render every size on the way.
#include <string>

#include "engine/Math.h"
#include "engine/Sprite.h"

namespace wl {

class WorldText : public Renderer {
 public:
  std::string text;           ///< may hold <color=#rrggbb>...</color>, as UI texts
  float fontSize = 0.5f;      ///< glyph size in world units, before the object's scale
  Color color{0.196f, 0.196f, 0.196f, 1};
  /// The box the text is laid out in, in world units before the scale,
  /// centred on the object's position. Cameras cull by it, so words that do
  /// not wrap should fit it.
  Vec2 size{2, 1};
  /// "UpperLeft" ... "LowerRight", as UI texts.
  std::string alignment = "MiddleCenter";
  bool wrap = true;
  bool bold = false;

  void SetText(std::string t) { text = std::move(t); }
  /// Fields "text", "fontSize", "color", "size", "alignment", "wrap", "bold",
  /// "sortingLayer", "sortingOrder".
  void Describe(Fields& f) override;

  /// The glyph size in output pixels and the size it is rasterised at, for
  /// `pixelsPerUnit` and the object's scale now; both 0 when too small or too
  /// large to show.
  struct Sizes {
    float shown = 0, raster = 0;
  };
  Sizes PixelSizes(float pixelsPerUnit) const;

  bool WorldBounds(Graphics& g, Rect& out) const override;
  void Draw(const DrawContext& ctx) const override;
};

}  // namespace wl
