#pragma once
// Runs for the finish, back to the plane if it comes down sooner than foreseen.
#include "app/autoplay/Phase.h"

namespace wl::app {

class FinishPhase final : public Phase {
 public:
  const char* name() const override { return "finish"; }
  Next Decide(Autoplayer& a) override;
};

}  // namespace wl::app
