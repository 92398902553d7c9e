#pragma once
// The fly-mouse: it grabs the plane that flies into it and drops it
// somewhere along its flight, so the plane is kept clear of it; once it has
// let go it can never grab again. The character has nothing to fear from it.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

class FlyMouseController;

namespace wl::app {

class FlyMouseObstacle final : public Obstacle {
 public:
  FlyMouseObstacle(FlyMouseController& mouse, const AutoplayTuning::Airborne& t) : mouse_(&mouse), t_(t) {}

  bool Where(Span*) const override { return false; }
  float margin() const override { return 0; }
  bool raised() const override { return true; }
  float minJumpSpeed() const override { return 0; }
  float JumpLead(float, float, float) const override { return 0; }
  bool AgainstPlane(Rect* out) const override;

 private:
  Handle<FlyMouseController> mouse_;
  const AutoplayTuning::Airborne& t_;
};

}  // namespace wl::app
