/*
 * Whether the apple's animator is enabled picks between two answers that never hold together:
 * ground to keep clear, or a box for jumps to avoid.
 */
#include "app/autoplay/obstacles/AppleObstacle.h"

#include "engine/Animation.h"
#include "engine/Physics.h"
#include "game/hazards/airborne/AppleController.h"

namespace wl::app {

bool AppleObstacle::Closed(Span* out) const {
  const AppleController* a = apple_.get();
  if (!a || !a->gameObject().activeInHierarchy() || !a->animator || !a->animator->enabled()) return false;
  const auto* c = a->gameObject().GetComponent<Collider>();
  if (!c) return false;
  // Only the sideways extent is used, so the apple's height makes no difference.
  const Rect b = c->bounds();
  *out = {b.x - t_.apple.margin, b.x + b.w + t_.apple.margin};
  return true;
}

bool AppleObstacle::Ceiling(Rect* out) const {
  const AppleController* a = apple_.get();
  if (!a || !a->gameObject().activeInHierarchy() || !a->animator || a->animator->enabled()) return false;
  const auto* c = a->gameObject().GetComponent<Collider>();
  if (!c) return false;
  const Rect b = c->bounds();
  // The corner moves out by m, so the size grows by 2m: with m 0.5, x 3 and w 1 become 2.5 and 2.
  const float m = t_.apple.margin;
  *out = {b.x - m, b.y - m, b.w + 2 * m, b.h + 2 * m};
  return true;
}

}  // namespace wl::app
