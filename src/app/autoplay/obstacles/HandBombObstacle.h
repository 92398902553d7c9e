#pragma once
// One of the hand's bombs: it lies fizzing for three seconds and then bursts.
// The player counts from the moment it sees the bomb fly; for the last
// moments of the fuse and the burst itself the ground around it is kept clear.
#include <cstdint>

#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Handle.h"

class HandBombController;

namespace wl::app {

class HandBombObstacle final : public NothingToJump {
 public:
  HandBombObstacle(HandBombController& bomb, const AutoplayTuning::Airborne& t) : bomb_(&bomb), t_(t) {}

  bool Closed(Span* out) const override;

 private:
  Handle<HandBombController> bomb_;
  const AutoplayTuning::Airborne& t_;
  mutable bool flying_ = false;    ///< seen thrown, not yet back in the hand
  mutable uint64_t thrownStep_ = 0;
};

}  // namespace wl::app
