#pragma once
// Out of a stretch of ground that has closed (a beam coming down, an apple
// shaking, a bomb's fuse running out): to its nearer side that is safe to
// stand on, then back to walking.
#include "app/autoplay/Phase.h"

namespace wl::app {

class DodgePhase final : public Phase {
 public:
  const char* name() const override { return "dodge"; }
  Next Decide(Autoplayer& a) override;
  /// Whether the character stands in a closed stretch now.
  static bool Needed(const Autoplayer& a);
};

}  // namespace wl::app
