#pragma once
// A kiss heart: hidden until a girl launches it; reaching the character puts
// it in love (the white nurse shrugs it off) and the heart vanishes.
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerController;

class KissHeartController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;

  void Start() override;
  void OnTriggerEnter(wl::Collider& other) override;
};
