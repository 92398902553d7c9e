#pragma once
// The cactus, solid and tall: a touch throws the character up, and it dies in the air.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class CactusObstacle final : public StandingObstacle {
 public:
  using StandingObstacle::StandingObstacle;
  // Taller than a low jump clears from a standing start: the egg, which can,
  // jumps again at the top of the first.
  bool jumpedTwice() const override { return true; }
};

}  // namespace wl::app
