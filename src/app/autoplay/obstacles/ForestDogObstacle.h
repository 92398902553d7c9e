#pragma once
// The dog in the woods: it kills on a touch, creeps along while the character
// comes, and leaps after it once passed. Jumped while it creeps; once passed
// the character keeps ahead of it rather than turning back over it, and
// once it leaps the character runs on beyond where it can come down, until
// it has sunk below the ground.
#include "app/autoplay/obstacles/StandingObstacle.h"

namespace wl::app {

class ForestDogObstacle final : public StandingObstacle {
 public:
  /// `soles`: the world height of the character's soles on the ground;
  /// `gravity`: how fast a body falls at a gravity scale of 1.
  ForestDogObstacle(GameObject& dog, float soles, float gravity, const AutoplayTuning::Ground& t)
      : StandingObstacle(dog, t), soles_(soles), gravity_(gravity) {}
  float keepAheadOnce() const override { return t_.passedBy; }
  bool Outrun(float x, float* beyond) const override;
  // Leaping, it is outrun, never jumped nor waited for: it cannot catch a
  // character that runs on at full speed from where it leapt.
  bool Where(Span* out) const override { return !hunting() && StandingObstacle::Where(out); }
  bool Top(float* y) const override { return !hunting() && StandingObstacle::Top(y); }

 private:
  bool hunting() const;

  float soles_, gravity_;
};

}  // namespace wl::app
