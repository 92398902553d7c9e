#pragma once
// The kid's dropping on the path: stepping in it soils the character, whose buttons then stay off for a while; jumped while it lies there.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class KidShitObstacle final : public StandingObstacle {
 public:
  using StandingObstacle::StandingObstacle;
};

}  // namespace wl::app
