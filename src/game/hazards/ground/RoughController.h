#pragma once
// Rough ground: while the character walks in it, it walks at half speed.
// Each area sets the flag when the character enters and clears it when the
// character leaves, whatever another area it still stands in says.
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerController;

class RoughController : public wl::Component {
 public:
  wl::Handle<PlayerController> playerController;

  void Start() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void OnTriggerExit(wl::Collider& other) override;
};
