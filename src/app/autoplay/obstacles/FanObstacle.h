#pragma once
// The fan: its draught holds back whatever is in it, the character and the
// plane. The character walks through it; the plane is kept up over it, since
// a plane held in the draught sinks where it hangs.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

namespace wl::app {

class FanObstacle final : public NothingToJump {
 public:
  FanObstacle(GameObject& fan, const AutoplayTuning::Airborne& t) : fan_(&fan), t_(t) {}

  bool AgainstPlane(Rect* out) const override;
  bool onlyHoldsPlane() const override { return true; }
  bool Draught(Rect* area, Vec2* push) const override;

 private:
  Handle<GameObject> fan_;
  const AutoplayTuning::Airborne& t_;
};

}  // namespace wl::app
