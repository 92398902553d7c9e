#include "app/autoplay/obstacles/ForestDogObstacle.h"

#include <algorithm>
#include <cmath>

#include "game/hazards/ground/ForestDogController.h"

namespace wl::app {

bool ForestDogObstacle::hunting() const {
  const auto* dog = harm_ ? harm_->GetComponent<ForestDogController>() : nullptr;
  return dog && dog->hunt;
}

bool ForestDogObstacle::Outrun(float, float* beyond) const {
  if (!harm_ || harm_->destroyRequested()) return false;
  const auto* dog = harm_->GetComponent<ForestDogController>();
  const auto* body = harm_->GetComponent<Body>();
  const Collider* c = collider();
  if (!dog || !dog->hunt || !body || !c) return false;
  // Where its arc comes back down through the character's height: it falls
  // on through the ground, harmless below it.
  const Rect b = c->bounds();
  const Vec2 v = body->velocity();
  const float g = std::max(0.1f, gravity_ * body->gravityScale());
  const float above = b.y + b.h - soles_;  // its top over the character's soles
  if (above < 0) return false;
  const float t = (v.y + std::sqrt(v.y * v.y + 2 * g * above)) / g;
  *beyond = b.x + b.w + std::max(0.f, v.x) * t + t_.passedBy;
  return true;
}

}  // namespace wl::app
