#pragma once
// The stick lying across the path: it trips a walking character, whose buttons then stay off while the plane sinks.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class StickObstacle final : public StandingObstacle {
 public:
  using StandingObstacle::StandingObstacle;
};

}  // namespace wl::app
