#pragma once
// At the finish: hands off.
#include "app/autoplay/Phase.h"

namespace wl::app {

class DonePhase final : public Phase {
 public:
  const char* name() const override { return "done"; }
  Next Decide(Autoplayer&) override { return {PhaseId::Done}; }
};

}  // namespace wl::app
