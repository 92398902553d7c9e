#pragma once
// One of the sun's light spots on the ground: walking into it blinds the
// character. While it shows, its stretch of ground is kept clear; it jumps
// elsewhere at its next blink.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

namespace wl::app {

class LightObstacle final : public Obstacle {
 public:
  LightObstacle(GameObject& light, const AutoplayTuning::Ground& t) : light_(&light), t_(t) {}

  // Never jumped: only kept clear of.
  bool Where(Span*) const override { return false; }
  float margin() const override { return t_.margin; }
  bool raised() const override { return false; }
  float minJumpSpeed() const override { return t_.minSpeed; }
  float JumpLead(float, float, float) const override { return 0; }
  bool Closed(Span* out) const override {
    if (!light_ || !light_->activeInHierarchy()) return false;
    const Collider* c = light_->GetComponent<Collider>();
    if (!c || !c->enabled()) return false;
    const Rect b = c->bounds();
    *out = {b.x - t_.lightClear, b.x + b.w + t_.lightClear};
    return true;
  }

 private:
  Handle<GameObject> light_;
  const AutoplayTuning::Ground& t_;
};

}  // namespace wl::app
