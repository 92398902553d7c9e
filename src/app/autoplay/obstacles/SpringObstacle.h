#pragma once
// The spring: jumped over rather than landed on, whose push would send the character flying past where the plane comes down.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class SpringObstacle final : public StandingObstacle {
 public:
  using StandingObstacle::StandingObstacle;
};

}  // namespace wl::app
