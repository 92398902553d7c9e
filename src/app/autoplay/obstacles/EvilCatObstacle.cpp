#include "app/autoplay/obstacles/EvilCatObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/Physics.h"
#include "game/hazards/airborne/CatsController.h"

namespace wl::app {

bool EvilCatObstacle::Where(Span* out) const {
  if (!cat_ || !cat_->activeInHierarchy()) return false;
  const auto* cc = cat_->GetComponent<CatsController>();
  const auto* c = cat_->GetComponent<Collider>();
  if (!cc || cc->captured || !c || !c->enabled()) return false;
  const Rect b = c->bounds();
  *out = {b.x, b.x + b.w};
  return true;
}

float EvilCatObstacle::JumpLead(float speed, float dir, float) const {
  // It walks towards a character going along the course, away from one going back.
  const float closing = std::max(t_.walkSpeed, std::abs(speed) + (dir > 0 ? t_.walkSpeed : -t_.walkSpeed));
  return t_.lead + closing * t_.leadPerSpeed;
}

}  // namespace wl::app
