/*
 * Measures the tyre as a circle around colliderCheck, its radius giving both the span and the top.
 * The approach speed comes from the tyre's Body.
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

float TyreObstacle::closingSpeed() const {
  if (!tyre_) return 0;
  const auto* body = tyre_->gameObject().GetComponent<Body>();
  // The velocity counts only while the body is simulated, and only towards negative x: -3 gives 3,
  // 2 gives 0.
  return body && body->simulated() ? std::max(0.f, -body->velocity().x) : 0;
}

}  // namespace wl::app
