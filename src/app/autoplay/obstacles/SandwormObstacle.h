#pragma once
// The sandworm's mound: it throws whether the worm is up or not.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class SandwormObstacle final : public StandingObstacle {
 public:
  using StandingObstacle::StandingObstacle;
};

}  // namespace wl::app
