#pragma once
// The daily gem card's button in the achievements pool: on the first login of
// a day a card found before is clickable again for its 10 gems.
#include "engine/Component.h"

class TenGemsPerDayCardController : public wl::Component {
 public:
  void Start() override;
};
