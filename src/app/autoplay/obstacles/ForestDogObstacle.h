#pragma once
// The dog in the woods: it kills on a touch, creeps along while the character
// comes, and leaps after it once passed. Jumped while it creeps; once passed
// the character keeps ahead of it rather than turning back over it.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class ForestDogObstacle final : public StandingObstacle {
 public:
  using StandingObstacle::StandingObstacle;
  float keepAheadOnce() const override { return t_.passedBy; }
};

}  // namespace wl::app
