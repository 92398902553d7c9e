#pragma once
// A cloud of the mushroom's gas: whoever walks into it is soiled (the nurse
// shrugs it off, her EatShit does nothing).
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerController;

class GasController : public wl::Component {
 public:
  wl::Handle<PlayerController> playerController;

  void Start() override;
  void OnTriggerEnter(wl::Collider& other) override;

 private:
  void FindPlayer();
};
