#pragma once
// The rebirth offer's video button: asks the channel for a rewarded video.
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

class ShowAdsButtonController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> showAdsFailed;  ///< scene: the no-video message

  void OnShowAdsButtonClick();
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
