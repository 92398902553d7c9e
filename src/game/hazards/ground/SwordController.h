#pragma once
// A sword that stabs up out of a slot in the ground. Its animation (which
// raises the blade, and with it this object's trigger) runs only while the
// character is near: it starts when the character comes within four units
// and stops once the character is more than four units past it.
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerController;

class SwordController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  /// The character's transform is reached through this object.
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<PlayerController> playerController;
  /// The sword's own transform is this component's.
  wl::Handle<wl::GameObject> swordTransform;
  wl::Handle<wl::AudioSource> swordSound;  ///< scene
  wl::Handle<wl::Animator> swordAnimator;

  static constexpr float kBehind = -4;
  static constexpr float kWake = 4;

  /// Animation event: the blade comes out.
  void Stab();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 protected:
  void CheckPlayerInRange();
};
