#include "app/autoplay/obstacles/GiantObstacle.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/Physics.h"
#include "game/hazards/ground/GiantController.h"

namespace wl::app {

bool GiantObstacle::Box(const Handle<GameObject>& shock, Rect* out) const {
  if (!shock) return false;
  const auto* box = shock->GetComponent<BoxCollider>();
  if (!box) return false;
  // Hidden between stamps, so its collider has no bounds then: from its place and size.
  const Vec2 p = shock->transform().position();
  // The position is taken as the box's middle: at x 10 with width 4 it runs from 8 to 12.
  const Vec2 s = box->size();
  *out = {p.x - s.x / 2, p.y - s.y / 2, s.x, s.y};
  return true;
}

bool GiantObstacle::Where(Span* out) const {
  if (!giant_ || giant_->destroyRequested()) return false;
  Rect l, r;
  // The gap between the areas counts too: 8 to 10 and 12 to 14 give 8 to 14.
  if (!Box(left_, &l) || !Box(right_, &r)) return false;
  *out = {std::min(l.x, r.x), std::max(l.x + l.w, r.x + r.w)};
  return true;
}

bool GiantObstacle::open() const {
  // Standing still (asleep) it stamps nobody; walking, each step lifts the
  // boot, brings it down and lets it rest before the other leg's step.
  const auto* g = giant_ ? giant_->GetComponent<GiantController>() : nullptr;
  if (!g || !g->animator || !g->animator->enabled()) return true;
  const AnimatorStateInfo step = g->animator->GetCurrentStateInfo(0);
  if (step.length <= 0) return true;
  const float t = std::min(step.normalizedTime, 1.f) * step.length;
  const float from = t_.giantStamp[0] * step.length, to = t_.giantStamp[1] * step.length;
  const float untilStamp = t < from ? from - t : t >= to ? step.length - t + from : 0;
  return untilStamp >= t_.giantCross;
}

bool GiantObstacle::Outrun(float x, float* beyond) const {
  // Only once passed: past its middle.
  Span s;
  if (!Where(&s) || (s.left + s.right) / 2 > x) return false;
  const auto* g = giant_->GetComponent<GiantController>();
  if (!g || !g->leftLeg) return false;
  *beyond = g->leftLeg->transform().position().x + t_.giantGone;
  return true;
}

bool GiantObstacle::Top(float* y) const {
  Rect l, r;
  if (!Box(left_, &l) || !Box(right_, &r)) return false;
  *y = std::max(l.y + l.h, r.y + r.h);
  return true;
}

}  // namespace wl::app
