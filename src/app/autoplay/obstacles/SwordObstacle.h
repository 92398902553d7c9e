#pragma once
// The sword in its slot: the blade rises out of the ground and sinks back
// in turn. It is jumped as if it were up, however it stands now, since it can
// rise while the character is over it.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class SwordObstacle final : public StandingObstacle {
 public:
  /// `slot`: the sword's object on the ground line; `blade`: its rising child.
  SwordObstacle(GameObject& slot, GameObject& blade, const AutoplayTuning::Ground& t)
      : StandingObstacle(blade, t), slot_(&slot) {}

  // As tall as the cactus once risen: the egg jumps again at the top of the first.
  bool jumpedTwice() const override { return true; }

  bool Top(float* y) const override {
    if (!slot_ || !collider()) return false;
    *y = slot_->transform().position().y + t_.swordRise;
    return true;
  }

 private:
  Handle<GameObject> slot_;
};

}  // namespace wl::app
