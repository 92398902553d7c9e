#pragma once
// The no-video message. Its own animation hides it again through an event
// that calls DisableShowAdsFailed.
#include <string_view>

#include "engine/Component.h"

class ShowAdsFailedController : public wl::Component {
 public:
  void DisableShowAdsFailed();
  const wl::MethodTable& methods() const override;
};
