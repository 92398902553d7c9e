#pragma once
// A wave rolling on the ground. It throws the character back and up; the
// character is helpless from the hit until it has left the ground and landed
// again.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerController;

class WaveController : public wl::Component {
 public:
  wl::Handle<wl::AudioSource> hitSound;  ///< scene
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  /// Thrown, but not yet off the ground.
  bool colliding = false;
  /// Off the ground after the throw, not yet landed.
  bool collided = false;

  /// The throw: back against the course and up.
  static constexpr wl::Vec2 kThrow{-7, 10};

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
};
