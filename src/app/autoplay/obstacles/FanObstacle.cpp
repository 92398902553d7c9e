/*
 * Reads the fan's collider afresh on each call, grown by a margin for the plane but bare for the
 * draught; with the fan inactive or its collider off, both return false and leave the outputs
 * untouched.
 */
#include "app/autoplay/obstacles/FanObstacle.h"

#include "engine/Physics.h"
#include "game/hazards/airborne/FanController.h"

namespace wl::app {

bool FanObstacle::AgainstPlane(Rect* out) const {
  if (!fan_ || !fan_->activeInHierarchy()) return false;
  const auto* c = fan_->GetComponent<Collider>();
  if (!c || !c->enabled()) return false;
  const Rect b = c->bounds();
  // The margin goes on every side: a 2 wide box with 0.5 becomes 3 wide.
  const float m = t_.planeMargin;
  *out = {b.x - m, b.y - m, b.w + 2 * m, b.h + 2 * m};
  return true;
}

bool FanObstacle::Draught(Rect* area, Vec2* push) const {
  if (!fan_ || !fan_->activeInHierarchy()) return false;
  const auto* c = fan_->GetComponent<Collider>();
  if (!c || !c->enabled()) return false;
  *area = c->bounds();
  *push = FanController::kPush;
  return true;
}

}  // namespace wl::app
