/*
 * Takes the tyre's span and top from its check circle, and its closing speed from its body, which
 * counts only while simulated.
 */
#include "app/autoplay/obstacles/TyreObstacle.h"

#include <algorithm>

#include "engine/Physics.h"
#include "game/hazards/ground/TyreController.h"

namespace wl::app {

bool TyreObstacle::Where(Span* out) const {
  if (!tyre_ || !tyre_->gameObject().activeInHierarchy() || !tyre_->colliderCheck) return false;
  const float x = tyre_->colliderCheck->transform().position().x;
  *out = {x - tyre_->colliderCheckRadius, x + tyre_->colliderCheckRadius};
  return true;
}

bool TyreObstacle::Top(float* y) const {
  if (!tyre_ || !tyre_->colliderCheck) return false;
  *y = tyre_->colliderCheck->transform().position().y + tyre_->colliderCheckRadius;
  return true;
}

bool TyreObstacle::Outrun(float x, float* beyond) const {
  // Only once it rolls and is passed.
  Span s;
  const auto* body = tyre_ ? tyre_->gameObject().GetComponent<Body>() : nullptr;
  // Where fills s, so it must run before the middle is read; a middle at 10 counts as passed from
  // x = 10 on.
  if (!body || !body->simulated() || !Where(&s) || (s.left + s.right) / 2 > x) return false;
  *beyond = tyre_->transform().position().x + t_.tyreGone;
  return true;
}

float TyreObstacle::closingSpeed() const {
  if (!tyre_) return 0;
  const auto* body = tyre_->gameObject().GetComponent<Body>();
  // Only leftward motion closes: a velocity of -3 gives 3, one of 2 gives 0.
  return body && body->simulated() ? std::max(0.f, -body->velocity().x) : 0;
}

}  // namespace wl::app
