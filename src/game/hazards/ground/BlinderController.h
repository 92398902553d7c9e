#pragma once
// What a light spot puts before the character's eyes: shown by the light, it
// plays its own animation, whose last event hides it again.
#include "engine/Component.h"

class BlinderController : public wl::Component {
 public:
  /// Raised at the end of the blinder's animation.
  void Disable();

  const wl::MethodTable& methods() const override;
};
