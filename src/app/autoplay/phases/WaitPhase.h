#pragma once
// The countdown: nothing to do until the buttons come on at its go signal.
// After a rebirth the same wait, unless the character has come to rest on a
// hole's rim with its feet over the hole: the game takes it for airborne and
// keeps the blow button off, so it is walked off the rim onto the ground.
#include <cstdint>

#include "app/autoplay/Phase.h"

namespace wl::app {

class WaitPhase final : public Phase {
 public:
  const char* name() const override { return "wait"; }
  Next Decide(Autoplayer& a) override;

 private:
  uint64_t stillSince_ = 0;  ///< the step since which it has neither risen nor fallen off the ground
  bool offRim_ = false;      ///< walking off a rim it rests on
};

}  // namespace wl::app
