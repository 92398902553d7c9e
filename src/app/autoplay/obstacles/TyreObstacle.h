#pragma once
// The tyre: it hangs until the character is near, falls and rolls against
// the course, and its whole rim kills. Too high to clear while it falls, so
// the character waits before it until it rolls on the ground, then jumps it;
// once passed it is never crossed again, and the character runs on until it
// is far enough behind to be gone, so that no rebirth puts it back in its way.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

class TyreController;

namespace wl::app {

class TyreObstacle final : public Obstacle {
 public:
  TyreObstacle(TyreController& tyre, const AutoplayTuning::Ground& t) : tyre_(&tyre), t_(t) {}

  bool Where(Span* out) const override;
  bool Top(float* y) const override;
  float closingSpeed() const override;
  float margin() const override { return t_.margin; }
  bool raised() const override { return true; }
  float minJumpSpeed() const override { return t_.minSpeed; }
  float JumpLead(float, float, float) const override { return 0; }
  bool comesForTheStanding() const override { return true; }
  float keepAheadOnce() const override { return t_.passedBy; }
  bool Outrun(float x, float* beyond) const override;

 private:
  Handle<TyreController> tyre_;
  const AutoplayTuning::Ground& t_;
};

}  // namespace wl::app
