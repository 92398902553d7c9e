#pragma once
// The buttons of the panel shown after the evil ending's shoe.
#include <string_view>

#include "engine/Component.h"

class AlmostWinController : public wl::Component {
 public:
  void BackToStartScreen();
  /// Always the first level, whichever level was played.
  void Restart();
  const wl::MethodTable& methods() const override;
};
