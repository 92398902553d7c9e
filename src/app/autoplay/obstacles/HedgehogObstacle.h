#pragma once
// The hedgehog: a touch throws the character up, and it dies in the air.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class HedgehogObstacle final : public StandingObstacle {
 public:
  using StandingObstacle::StandingObstacle;
};

}  // namespace wl::app
