#pragma once
// The cactus, solid and tall: a touch throws the character up, and it dies in the air.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class CactusObstacle final : public StandingObstacle {
 public:
  using StandingObstacle::StandingObstacle;
};

}  // namespace wl::app
