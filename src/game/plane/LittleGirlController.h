#pragma once
// The girl at the finish: her trigger tells the finish sequence that the plane has arrived.
#include "engine/Component.h"

class LittleGirlController : public wl::Component {
 public:
  void OnTriggerEnter(wl::Collider& other) override;
};
