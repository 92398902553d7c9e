/*
 * Gives the witch's collider width as the stretch to jump, and a lead that follows how fast she
 * and the character near each other.
 */
#include "app/autoplay/obstacles/WitchObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/Physics.h"
#include "game/hazards/airborne/WitcherController.h"

namespace wl::app {

bool WitchObstacle::Where(Span* out) const {
  const WitcherController* w = witch_.get();
  if (!w || !w->gameObject().activeInHierarchy()) return false;
  const auto* c = w->gameObject().GetComponent<Collider>();
  if (!c || !c->enabled()) return false;
  const Rect b = c->bounds();
  *out = {b.x, b.x + b.w};
  return true;
}

float WitchObstacle::JumpLead(float speed, float dir, float) const {
  // She rides towards her target; towards the character she closes the gap faster.
  const WitcherController* w = witch_.get();
  // Stays 0 when she is not alive or is exactly at her target, so only the character's speed
  // counts.
  float ride = 0;
  if (w && w->alive) {
    const float x = w->transform().position().x;
    if (w->targetPositionX != x) ride = (w->targetPositionX > x ? 1.f : -1.f) * WitcherController::kSpeed;
  }
  // At speed 4 and dir 1, a ride of -3 closes at 7 and a ride of 3 at 1; a witch drawing away
  // faster than the character follows counts as 0.
  const float closing = std::max(0.f, std::abs(speed) - ride * dir);
  return t_.witch.lead + closing * t_.witch.leadPerSpeed;
}

}  // namespace wl::app
