#pragma once
// A dropping from a kid's pool: hidden until the kid leaves it; the character
// walking into it is soiled, and the dropping goes back to the front of the pool.
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerController;

class KidShitController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;

  void Start() override;
  void OnCollisionEnter(const wl::Collision& c) override;
};
