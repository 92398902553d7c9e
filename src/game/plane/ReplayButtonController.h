#pragma once
// The finish screen's replay button: plays the level just finished again.
#include <string_view>

#include "engine/Component.h"

class ReplayButtonController : public wl::Component {
 public:
  void OnReplayButtonClick();
  const wl::MethodTable& methods() const override;
};
