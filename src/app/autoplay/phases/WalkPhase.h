#pragma once
// Walks to where the sinking plane can be met, past what lies in the way,
// and starts breathing in there in time; or runs for the finish once the
// plane will stay up for the rest of the way.
#include "app/autoplay/Phase.h"

namespace wl::app {

class WalkPhase final : public Phase {
 public:
  const char* name() const override { return "walk"; }
  Next Decide(Autoplayer& a) override;
};

}  // namespace wl::app
