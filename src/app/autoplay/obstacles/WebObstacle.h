#pragma once
// The web: the character walks under it, the plane must never fly into it.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

namespace wl::app {

class WebObstacle final : public NothingToJump {
 public:
  WebObstacle(GameObject& web, const AutoplayTuning::Airborne& t) : web_(&web), t_(t) {}

  bool AgainstPlane(Rect* out) const override;

 private:
  Handle<GameObject> web_;
  const AutoplayTuning::Airborne& t_;
};

}  // namespace wl::app
