#pragma once
// The dog: it kills on a touch and goes away once it has barked; jumped while it is there.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class DogObstacle final : public StandingObstacle {
 public:
  using StandingObstacle::StandingObstacle;
};

}  // namespace wl::app
