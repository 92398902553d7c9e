#pragma once
// The coin bomb: one that lies within the character's reach is jumped; one
// hanging higher is left to the plane's course. Once it has gone off it is
// no obstacle.
#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

class CoinBombController;

namespace wl::app {

class CoinBombObstacle final : public Obstacle {
 public:
  /// `reachTop`: the highest a walking character's body comes.
  CoinBombObstacle(CoinBombController& bomb, float reachTop, const AutoplayTuning::Airborne& t)
      : bomb_(&bomb), reachTop_(reachTop), t_(t) {}

  bool Where(Span* out) const override;
  float margin() const override { return t_.hop.margin; }
  bool raised() const override { return true; }
  float minJumpSpeed() const override { return t_.hop.minSpeed; }
  float JumpLead(float speed, float, float) const override { return t_.hop.lead + speed * t_.hop.leadPerSpeed; }
  /// Jumped once, not jumped back: the plane is waited for beyond it.
  float keepAheadOnce() const override { return t_.hop.behindMargin; }
  bool AgainstPlane(Rect* out) const override;

 private:
  Handle<CoinBombController> bomb_;
  float reachTop_;
  const AutoplayTuning::Airborne& t_;
};

}  // namespace wl::app
