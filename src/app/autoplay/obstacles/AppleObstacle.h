#pragma once
// An apple of an apple tree: from its first shake until it has been cleared
// away at the end of its fall, the ground under it is kept clear. Hanging
// still, it is walked under.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

class AppleController;

namespace wl::app {

class AppleObstacle final : public Obstacle {
 public:
  AppleObstacle(AppleController& apple, const AutoplayTuning::Airborne& t) : apple_(&apple), t_(t) {}

  bool Where(Span*) const override { return false; }
  float margin() const override { return 0; }
  bool raised() const override { return true; }
  float minJumpSpeed() const override { return 0; }
  float JumpLead(float, float, float) const override { return 0; }
  bool Closed(Span* out) const override;

 private:
  Handle<AppleController> apple_;
  const AutoplayTuning::Airborne& t_;
};

}  // namespace wl::app
