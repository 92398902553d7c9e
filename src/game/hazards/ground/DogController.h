#pragma once
// A dog asleep on the course. Touching it is fatal. Once the character is
// within a unit and a half (or anywhere past it) the dog barks, again each
// time a bark ends, and its animation runs; the animation ends by removing
// the dog.
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerController;

class DogController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::AudioSource> dogSound;  ///< scene
  wl::Handle<wl::Animator> animator;

  static constexpr float kWake = 1.5f;

  /// Animation event: the dog has gone.
  void Disappear();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 protected:
  void CheckPlayerInRange();
};
