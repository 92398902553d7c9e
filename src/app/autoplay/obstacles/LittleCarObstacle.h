#pragma once
// The little car: once the character is near it drives against the course,
// and only its bumper kills. It is jumped, its closing speed counted, and
// once passed it is never crossed again; it comes for a character that
// stands still.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

class LittleCarController;

namespace wl::app {

class LittleCarObstacle final : public Obstacle {
 public:
  LittleCarObstacle(LittleCarController& car, const AutoplayTuning::Ground& t) : car_(&car), t_(t) {}

  bool Where(Span* out) const override;
  bool Top(float* y) const override;
  float closingSpeed() const override;
  float margin() const override { return t_.margin; }
  bool raised() const override { return true; }
  float minJumpSpeed() const override { return t_.minSpeed; }
  float JumpLead(float, float, float) const override { return 0; }
  bool comesForTheStanding() const override { return true; }
  float keepAheadOnce() const override { return t_.passedBy; }

 private:
  Handle<LittleCarController> car_;
  const AutoplayTuning::Ground& t_;
};

}  // namespace wl::app
