#pragma once
// Stands still until the puff has gone and the blow button is back.
#include "app/autoplay/Phase.h"

namespace wl::app {

class BlowPhase final : public Phase {
 public:
  const char* name() const override { return "blow"; }
  Next Decide(Autoplayer& a) override;
};

}  // namespace wl::app
