#pragma once
// Rough ground: harmless, but it halves the walk, so it is jumped at its rim
// like a pit, and no spot for blowing lies in it.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class RoughObstacle final : public StandingObstacle {
 public:
  using StandingObstacle::StandingObstacle;

  bool Top(float*) const override { return false; }
  bool raised() const override { return false; }
  float JumpLead(float speed, float, float stepSeconds) const override {
    return t_.roughLead + speed * stepSeconds * t_.roughLeadSteps;
  }
};

}  // namespace wl::app
