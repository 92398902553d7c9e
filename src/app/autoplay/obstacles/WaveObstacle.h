#pragma once
// The wave: it stands on the ground and throws back whoever walks into it,
// so it is jumped early enough to be above it when there.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

namespace wl::app {

class WaveObstacle final : public Obstacle {
 public:
  WaveObstacle(GameObject& wave, const AutoplayTuning::Airborne& t) : wave_(&wave), t_(t) {}

  bool Where(Span* out) const override;
  float margin() const override { return t_.hop.margin; }
  bool raised() const override { return true; }
  float minJumpSpeed() const override { return t_.hop.minSpeed; }
  float JumpLead(float speed, float, float) const override { return t_.hop.lead + speed * t_.hop.leadPerSpeed; }
  /// Jumped once, not jumped back: the plane is waited for beyond it.
  float keepAheadOnce() const override { return t_.hop.behindMargin; }

 private:
  Handle<GameObject> wave_;
  const AutoplayTuning::Airborne& t_;
};

}  // namespace wl::app
