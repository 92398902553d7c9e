/*
 * Measures the car by its bumper check, a box centred on colliderCheck, and not by its whole body.
 * The approach speed comes from the car's Body instead.
 */
#include "app/autoplay/obstacles/LittleCarObstacle.h"

#include <algorithm>

#include "engine/Physics.h"
#include "game/hazards/ground/LittleCarController.h"

namespace wl::app {

bool LittleCarObstacle::Where(Span* out) const {
  if (!car_ || !car_->gameObject().activeInHierarchy() || !car_->colliderCheck) return false;
  const float x = car_->colliderCheck->transform().position().x;
  const float half = car_->colliderCheckSize.x * 0.5f;
  *out = {x - half, x + half};
  return true;
}

bool LittleCarObstacle::Top(float* y) const {
  if (!car_ || !car_->colliderCheck) return false;
  *y = car_->colliderCheck->transform().position().y + car_->colliderCheckSize.y * 0.5f;
  return true;
}

float LittleCarObstacle::closingSpeed() const {
  if (!car_) return 0;
  const auto* body = car_->gameObject().GetComponent<Body>();
  // Only movement towards negative x, against the course, counts as closing: velocity -3 gives 3,
  // velocity 2 gives 0.
  return body ? std::max(0.f, -body->velocity().x) : 0;
}

}  // namespace wl::app
