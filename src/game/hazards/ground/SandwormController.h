#pragma once
// A sandworm in a mound of sand. Touching the mound throws the character up
// and away (asleep or not), and the character dies once it is airborne. The
// worm wakes (its animation rears it up and grumbles) only when the character
// is within a unit and a half, and sleeps again once the character is more
// than two and a half units past it.
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerController;

class SandwormController : public wl::Component {
 public:
  wl::Handle<wl::AudioSource> sandwormSound;  ///< scene
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  /// The character's transform is reached through this object.
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<wl::Animator> animator;
  /// The worm's own transform is this component's.
  wl::Handle<wl::GameObject> sandwormTransform;
  bool colliding = false;
  bool collided = false;
  bool alive = false;

  static constexpr float kBehind = -2.5f;
  static constexpr float kWake = 1.5f;

  /// Animation event: the grumble.
  void Sound();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 protected:
  void CheckPlayerInRange();
};
