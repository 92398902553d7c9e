#pragma once
// Something harmful that stands on the ground where it was put (or moves
// along it): jumped so that the top of the arc comes over its middle, high
// enough for the soles to clear its harmful part, and never stood on when the
// character stops to blow. What each kind adds is where its harmful part is
// and how high it reaches.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

namespace wl::app {

class StandingObstacle : public Obstacle {
 public:
  /// `harm`: the object whose collider does the harm.
  StandingObstacle(GameObject& harm, const AutoplayTuning::Ground& t) : harm_(&harm), t_(t) {}

  bool Where(Span* out) const override {
    const Collider* c = collider();
    if (!c) return false;
    const Rect b = c->bounds();
    *out = {b.x, b.x + b.w};
    return true;
  }
  bool Top(float* y) const override {
    const Collider* c = collider();
    if (!c) return false;
    const Rect b = c->bounds();
    *y = b.y + b.h;
    return true;
  }
  float margin() const override { return t_.margin; }
  bool raised() const override { return true; }
  float minJumpSpeed() const override { return t_.minSpeed; }
  float JumpLead(float, float, float) const override { return 0; }
  bool hole() const override { return true; }

 protected:
  const Collider* collider() const {
    if (!harm_ || !harm_->activeInHierarchy()) return nullptr;
    const Collider* c = harm_->GetComponent<Collider>();
    return c && c->enabled() ? c : nullptr;
  }

  Handle<GameObject> harm_;
  const AutoplayTuning::Ground& t_;
};

}  // namespace wl::app
