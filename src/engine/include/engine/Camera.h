#pragma once
// Orthographic cameras. A camera looks at the world from its object's world
// position; its view is 16:9, orthographicSize world units from the centre to
// the top edge. Cameras draw in ascending depth: a level stacks the clouds,
// the buildings and the main camera, the first clearing to its colour and the
// others drawing over it.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RenderDevice.h"

namespace wl {

class Camera : public Component {
 public:
  enum class ClearMode { Solid, None };

  float orthographicSize = 5;
  Color backgroundColor{0.192f, 0.302f, 0.475f, 1};
  ClearMode clearMode = ClearMode::Solid;
  /// Bit n set = draws objects on layer n.
  uint32_t cullingMask = 0xFFFFFFFFu;
  /// Lower depths draw first; the highest is the main camera.
  float depth = 0;

  void Awake() override;
  /// Fields "orthographicSize", "backgroundColor", "clearMode" ("solid" or
  /// "none"), "cullingMask" (layer names), "depth".
  void Describe(Fields& f) override;

  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask >> static_cast<unsigned>(layer) & 1u) != 0;
  }
  float halfHeight() const { return orthographicSize; }
  float halfWidth() const { return orthographicSize * kViewAspect; }
  Vec2 position() const { return transform().position(); }
  /// What it sees, in world units.
  Rect ViewRect() const;

  /// Output pixels per world unit when drawn into `view`.
  float PixelsPerUnit(const PixelRect& view) const;
  /// World point to output pixels (y down) inside `view`, and back.
  Vec2 WorldToPixel(Vec2 world, const PixelRect& view) const;
  Vec2 PixelToWorld(Vec2 pixel, const PixelRect& view) const;
};

}  // namespace wl
