#pragma once
// Holds the breath while the plane comes, and lets go with it inside the puff.
#include "app/autoplay/Phase.h"

namespace wl::app {

class ChargePhase final : public Phase {
 public:
  const char* name() const override { return "charge"; }
  Next Decide(Autoplayer& a) override;
};

}  // namespace wl::app
