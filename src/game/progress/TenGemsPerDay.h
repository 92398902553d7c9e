#pragma once
// The daily gem card's pickup in a level: there until the card is found once.
#include "engine/Component.h"

class TenGemsPerDay : public wl::Component {
 public:
  void Start() override;
  void OnTriggerEnter(wl::Collider& other) override;
};
