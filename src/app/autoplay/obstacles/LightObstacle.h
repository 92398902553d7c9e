#pragma once
// One of the sun's light spots on the ground: walking into it blinds the
// character, which covers the view but harms nothing. A spot on the way is
// jumped when the jump clears it and walked into when not; one that lands
// where the character stands is not run from, since the plane comes first.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class LightObstacle final : public StandingObstacle {
 public:
  using StandingObstacle::StandingObstacle;
  float margin() const override { return t_.lightClear; }
  // It jumps about: no spot for blowing is kept clear of where it stood.
  bool hole() const override { return false; }
  bool waitedFor() const override { return false; }
};

}  // namespace wl::app
