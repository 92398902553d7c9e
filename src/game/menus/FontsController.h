#pragma once
// Makes a text tremble around its home position, a fresh small offset every
// fixed step, so it never drifts away.
#include "engine/Component.h"
#include "engine/Math.h"

class FontsController : public wl::Component {
 public:
  wl::Transform* fontTransform = nullptr;  ///< its own transform
  wl::Vec2 originalPosition;               ///< home position, taken before the first step

  /// Largest offset on each axis, world units.
  static constexpr float kReach = 0.03f;
  /// On a canvas a world unit spans this many reference pixels: the canvas
  /// stands where a camera of half-height 3.6 units would show it.
  static constexpr float kCanvasPixelsPerUnit = 100;

  void Start() override;
  void FixedUpdate() override;

 private:
  float unit_ = 1;
};
