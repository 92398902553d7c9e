#pragma once
// A probe that finds the ground under a given x: a ray from high above,
// straight down. The character stands itself on its answer when reborn.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class SurfaceChecker : public wl::Component {
 public:
  wl::Vec2 originPoint{0, 10};  ///< y is the height the ray starts from; x is each query's
  wl::Vec2 direction{0, -1};
  float distance = 20;
  uint32_t whatIsSurface = 0;  ///< scene

  /// Where a ray down from (x, 10) first meets a collider on `whatIsSurface`,
  /// or (0, 0) when it meets none.
  wl::Vec2 CheckSurface(float x);

  void Start() override;
  void Describe(wl::Fields& f) override;
};
