#pragma once
// The colored egg hidden in a level: touching it finds "ColoredEggCard".
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerController;

class ColoredEggOnStageController : public wl::Component {
 public:
  bool beFound = false;
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;

  void Start() override;
  void OnTriggerEnter(wl::Collider& other) override;
};
