#pragma once
// The witch: she rides to and fro at a little above head height and throws
// off (and robs) whoever runs into her broom, so she is jumped, early when
// she rides towards the character.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

class WitcherController;

namespace wl::app {

class WitchObstacle final : public Obstacle {
 public:
  WitchObstacle(WitcherController& witch, const AutoplayTuning::Airborne& t) : witch_(&witch), t_(t) {}

  bool Where(Span* out) const override;
  float margin() const override { return t_.witch.margin; }
  bool raised() const override { return true; }
  float minJumpSpeed() const override { return t_.witch.minSpeed; }
  float JumpLead(float speed, float dir, float) const override;
  bool jumpedTwice() const override { return true; }
  bool backsOffToJump() const override { return true; }

 private:
  Handle<WitcherController> witch_;
  const AutoplayTuning::Airborne& t_;
};

}  // namespace wl::app
