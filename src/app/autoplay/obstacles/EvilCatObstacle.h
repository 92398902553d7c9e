#pragma once
// The evil cat: it walks against the course towards a character that stands
// still, is jumped early enough to be above it when there, and once passed is
// never crossed again. A cat that has been picked up is no obstacle.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

namespace wl::app {

class EvilCatObstacle final : public Obstacle {
 public:
  EvilCatObstacle(GameObject& cat, const AutoplayTuning::EvilCat& t) : cat_(&cat), t_(t) {}

  bool Where(Span* out) const override;
  float margin() const override { return t_.margin; }
  bool raised() const override { return true; }
  float minJumpSpeed() const override { return t_.minSpeed; }
  float JumpLead(float speed, float dir, float) const override;
  bool comesForTheStanding() const override { return true; }
  float keepAheadOnce() const override { return t_.behindMargin; }

 private:
  Handle<GameObject> cat_;
  const AutoplayTuning::EvilCat& t_;
};

}  // namespace wl::app
