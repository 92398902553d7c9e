/*
 * Answers each query with one downward ray whose start height and length Start fixes.
 */
#include "game/player/SurfaceChecker.h"

#include "engine/Fields.h"
#include "engine/Physics.h"

void SurfaceChecker::Start() {
  originPoint.y = 10;
  direction = {0, -1};
  distance = 20;
}

wl::Vec2 SurfaceChecker::CheckSurface(float x) {
  originPoint.x = x;
  // From y 10 a length of 20 reaches y -10; lower ground counts as a miss.
  const auto hit = engine().Get<wl::Physics>().Raycast(originPoint, direction, distance, whatIsSurface);
  return hit ? hit->point : wl::Vec2{0, 0};
}

void SurfaceChecker::Describe(wl::Fields& f) { f.Mask("whatIsSurface", whatIsSurface); }
