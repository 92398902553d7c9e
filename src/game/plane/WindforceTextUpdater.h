#pragma once
// The wind text "风力：" followed by the wind force on a 20-per-unit scale
// plus 20, so the start wind of 1 reads 40 and the random range reads 30 to 80.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/UI.h"

class WindforceTextUpdater : public wl::Component {
 public:
  int32_t value = 0;  ///< the shown number
  int32_t oldValue = 0;
  wl::Handle<wl::Text> windforceText;
  std::string windforceTextString = "风力：0";

  /// Shows `windforce`; an exact half rounds to the even neighbour.
  void CheckWindforce(float windforce);

  void Awake() override;
};
