#pragma once
// A pit: a hole in the ground, jumped at its rim.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"

namespace wl::app {

class PitObstacle final : public Obstacle {
 public:
  /// `bounds`: what catches a falling body; the hole is that and a margin.
  PitObstacle(Span bounds, const AutoplayTuning::Pit& t) : bounds_(bounds), t_(t) {}

  bool Where(Span* out) const override {
    *out = bounds_;
    return true;
  }
  float margin() const override { return t_.margin; }
  bool raised() const override { return false; }
  float minJumpSpeed() const override { return t_.minSpeed; }
  float JumpLead(float speed, float, float stepSeconds) const override {
    return t_.lead + speed * stepSeconds * t_.leadSteps;
  }
  bool hole() const override { return true; }

 private:
  Span bounds_;
  const AutoplayTuning::Pit& t_;
};

}  // namespace wl::app
