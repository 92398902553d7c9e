#pragma once
// The countdown: nothing to do until the buttons come on at its go signal.
#include "app/autoplay/Phase.h"

namespace wl::app {

class WaitPhase final : public Phase {
 public:
  const char* name() const override { return "wait"; }
  Next Decide(Autoplayer& a) override;
};

}  // namespace wl::app
