#pragma once
// An apple of an apple tree: from its first shake until it has been cleared
// away at the end of its fall, the ground under it is kept clear. Hanging
// still, it is walked under, and a high jump keeps out of it.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

class AppleController;

namespace wl::app {

class AppleObstacle final : public NothingToJump {
 public:
  AppleObstacle(AppleController& apple, const AutoplayTuning::Airborne& t) : apple_(&apple), t_(t) {}

  bool Closed(Span* out) const override;
  /// Hanging still, it is out of reach of a walk but not of every jump.
  bool Ceiling(Rect* out) const override;

 private:
  Handle<AppleController> apple_;
  const AutoplayTuning::Airborne& t_;
};

}  // namespace wl::app
