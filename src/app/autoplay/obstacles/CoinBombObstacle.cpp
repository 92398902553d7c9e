/*
 * Answers for one coin bomb in two ways: as a stretch of ground to jump and as a box the plane
 * keeps out of. Both answers stop once the bomb explodes or is due for destruction; only the
 * ground one depends on height.
 */
#include "app/autoplay/obstacles/CoinBombObstacle.h"

#include "engine/Animation.h"
#include "engine/Physics.h"
#include "game/hazards/airborne/CoinBombController.h"

namespace wl::app {

bool CoinBombObstacle::Where(Span* out) const {
  const CoinBombController* b = bomb_.get();
  if (!b || !b->gameObject().activeInHierarchy() || b->gameObject().destroyRequested()) return false;
  if (b->animator && b->animator->GetBool("exploding")) return false;
  const auto* c = b->gameObject().GetComponent<Collider>();
  if (!c || !c->enabled()) return false;
  const Rect r = c->bounds();
  // y is the lower edge, so a bomb whose underside hangs above a walking body is not jumped.
  if (r.y > reachTop_) return false;
  *out = {r.x, r.x + r.w};
  return true;
}

bool CoinBombObstacle::AgainstPlane(Rect* out) const {
  const CoinBombController* b = bomb_.get();
  if (!b || !b->gameObject().activeInHierarchy() || b->gameObject().destroyRequested()) return false;
  if (b->animator && b->animator->GetBool("exploding")) return false;
  const auto* c = b->gameObject().GetComponent<Collider>();
  if (!c || !c->enabled()) return false;
  const Rect r = c->bounds();
  const float m = t_.planeMargin;
  *out = {r.x - m, r.y - m, r.w + 2 * m, r.h + 2 * m};
  return true;
}

}  // namespace wl::app
