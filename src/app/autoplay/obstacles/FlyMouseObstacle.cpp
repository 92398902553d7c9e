/*
 * Gives the plane a box around the fly-mouse to avoid, until the mouse is inactive, due for
 * destruction or has its collider off.
 */
#include "app/autoplay/obstacles/FlyMouseObstacle.h"

#include "engine/Physics.h"
#include "game/hazards/airborne/FlyMouseController.h"

namespace wl::app {

bool FlyMouseObstacle::AgainstPlane(Rect* out) const {
  const FlyMouseController* f = mouse_.get();
  if (!f || !f->gameObject().activeInHierarchy() || f->gameObject().destroyRequested()) return false;
  const auto* c = f->gameObject().GetComponent<Collider>();
  if (!c || !c->enabled()) return false;
  // It flies on: a wider berth than its body.
  const Rect b = c->bounds();
  // Added on all four sides, hence twice in width and height.
  const float m = t_.flyMouseMargin;
  *out = {b.x - m, b.y - m, b.w + 2 * m, b.h + 2 * m};
  return true;
}

}  // namespace wl::app
