/*
 * Gives the plane a box to avoid, the web's collider grown by planeMargin on each side, while web
 * and collider are both on.
 */
#include "app/autoplay/obstacles/WebObstacle.h"

#include "engine/Physics.h"

namespace wl::app {

bool WebObstacle::AgainstPlane(Rect* out) const {
  if (!web_ || !web_->activeInHierarchy()) return false;
  const auto* c = web_->GetComponent<Collider>();
  if (!c || !c->enabled()) return false;
  const Rect b = c->bounds();
  const float m = t_.planeMargin;
  *out = {b.x - m, b.y - m, b.w + 2 * m, b.h + 2 * m};
  return true;
}

}  // namespace wl::app
