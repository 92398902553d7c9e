#pragma once
// Sprites: an SVG from assets/art drawn at the object's transform. The size
// is the art's natural size (100 px per world unit) times the scale.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace wl {

class SpriteRenderer : public Component {
 public:
  std::string sprite;           ///< art path, e.g. "plane/plane.svg"; empty draws nothing
  bool flipX = false, flipY = false;
  Color color{1, 1, 1, 1};
  std::string sortingLayer = "Default";  ///< "Background", "Default", "Foreground", ...
  int sortingOrder = 0;
  /// World size of the unscaled sprite; {0,0} = the art's natural size.
  Vec2 size{0, 0};
  /// Whether any camera saw it at the last visibility check.
  bool isVisible = false;

  void SetSprite(std::string s) { sprite = std::move(s); }
  void Describe(Fields& f) override;
};

}  // namespace wl
