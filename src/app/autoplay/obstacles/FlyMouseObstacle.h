#pragma once
// The fly-mouse: it grabs the plane that flies into it and drops it
// somewhere along its flight, so the plane is kept clear of it; once it has
// let go it can never grab again. The character has nothing to fear from it.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

class FlyMouseController;

namespace wl::app {

class FlyMouseObstacle final : public NothingToJump {
 public:
  FlyMouseObstacle(FlyMouseController& mouse, const AutoplayTuning::Airborne& t) : mouse_(&mouse), t_(t) {}

  bool AgainstPlane(Rect* out) const override;

 private:
  Handle<FlyMouseController> mouse_;
  const AutoplayTuning::Airborne& t_;
};

}  // namespace wl::app
