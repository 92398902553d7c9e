#pragma once
// The monkey's banana skin: it trips a walking character; jumped while it lies there.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class BananaSkinObstacle final : public StandingObstacle {
 public:
  using StandingObstacle::StandingObstacle;
};

}  // namespace wl::app
