/*
 * Tells where the mushroom's cloud lies and whether the way through is open. Width and resting
 * sprite are both taken once, at construction.
 */
#include "app/autoplay/obstacles/GasObstacle.h"

#include "engine/Physics.h"
#include "engine/Sprite.h"

namespace wl::app {

GasObstacle::GasObstacle(GameObject& mushroom, GameObject& gas, const AutoplayTuning::Ground& t)
    : mushroom_(&mushroom), gas_(&gas), t_(t) {
  look_.Reset(mushroom.GetComponent<SpriteRenderer>());
  // Seen before its first puff: the look it has at rest.
  if (look_) resting_ = look_->sprite;
  // A box 2 wide with gasGrowth 1.5 gives a half width of 1.5; without a box the default stays.
  if (const auto* box = gas.GetComponent<BoxCollider>()) halfWidth_ = box->size().x * 0.5f * t.gasGrowth;
}

bool GasObstacle::Where(Span* out) const {
  if (!mushroom_ || !gas_) return false;
  const float x = gas_->transform().position().x;
  *out = {x - halfWidth_, x + halfWidth_};
  return true;
}

bool GasObstacle::open() const {
  if (!gas_ || gas_->activeInHierarchy()) return false;
  // A sprite other than the resting one closes the way before the cloud is out.
  return !look_ || look_->sprite == resting_;
}

}  // namespace wl::app
