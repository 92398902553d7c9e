#pragma once
// A hedgehog on the course: brushing against its spines (a trigger) throws
// the character up and away, and the character dies once it is airborne.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

class PlayerController;

class HedgehogController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::Collider> playerCollider;
  bool colliding = false;
  bool collided = false;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(wl::Collider& other) override;
};
