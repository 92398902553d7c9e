#pragma once
// The UFO: nothing to jump, but the column under it is kept clear from the
// moment it shows itself (its waking or an appearance, a good second before
// the beam) until its beam has gone into the ground.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

class UFOController;

namespace wl::app {

class UFOObstacle final : public NothingToJump {
 public:
  UFOObstacle(UFOController& ufo, const AutoplayTuning::Airborne& t) : ufo_(&ufo), t_(t) {}

  bool Closed(Span* out) const override;

 private:
  Handle<UFOController> ufo_;
  const AutoplayTuning::Airborne& t_;
};

}  // namespace wl::app
