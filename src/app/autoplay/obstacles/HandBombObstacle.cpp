/*
 * Times a thrown bomb in fixed steps and closes the ground around it late in the fuse and during
 * the burst. The count starts at the first call that finds the bomb active, so Closed must be
 * asked regularly: a late first call makes the bomb seem younger than it is.
 */
#include "app/autoplay/obstacles/HandBombObstacle.h"

#include "engine/Physics.h"
#include "game/hazards/airborne/HandBombController.h"

namespace wl::app {

bool HandBombObstacle::Closed(Span* out) const {
  const HandBombController* b = bomb_.get();
  if (!b) return false;
  const GameObject& o = b->gameObject();
  const uint64_t now = o.engine().time().fixedStepCount;
  // Clearing the mark here lets the next throw start a new count.
  if (!o.activeInHierarchy()) {
    flying_ = false;
    return false;
  }
  if (!flying_) {
    flying_ = true;
    thrownStep_ = now;
  }
  const float age = static_cast<float>(now - thrownStep_) * o.engine().time().fixedDeltaTime;
  const bool bursting = b->explosion && b->explosion->activeInHierarchy();
  // With a fuse of 3 and warnSeconds of 1, the ground closes from age 2.
  if (!bursting && age < HandBombController::kFuseSeconds - t_.handBomb.warnSeconds) return false;
  float reach = t_.handBomb.blast;
  if (b->explosionCollider) {
    const Rect r = b->explosionCollider->bounds();
    if (r.w > 0) reach = r.w * 0.5f;
  }
  const float x = o.transform().position().x;
  *out = {x - reach - t_.handBomb.margin, x + reach + t_.handBomb.margin};
  return true;
}

}  // namespace wl::app
