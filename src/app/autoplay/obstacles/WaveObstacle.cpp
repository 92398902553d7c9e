/*
 * Reports the stretch under the wave's collider as the one to jump, while wave and collider are
 * both on.
 */
#include "app/autoplay/obstacles/WaveObstacle.h"

#include "engine/Physics.h"

namespace wl::app {

bool WaveObstacle::Where(Span* out) const {
  if (!wave_ || !wave_->activeInHierarchy()) return false;
  const auto* c = wave_->GetComponent<Collider>();
  if (!c || !c->enabled()) return false;
  const Rect b = c->bounds();
  *out = {b.x, b.x + b.w};
  return true;
}

}  // namespace wl::app
