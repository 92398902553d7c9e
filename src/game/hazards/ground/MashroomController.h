#pragma once
// The mushroom that puffs gas. It sleeps (its animation stopped) until the
// character comes within six units and falls asleep again once the
// character is more than ten units past it. Its animation puffs the gas
// cloud and starts the hiss; the cloud does the harm.
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class MashroomController : public wl::Component {
 public:
  wl::Handle<wl::AudioSource> gasSound;  ///< scene
  wl::Handle<wl::Animator> animator;
  /// The mushroom's own transform is this component's.
  wl::Handle<wl::GameObject> mashroomTransform;
  wl::Handle<wl::GameObject> player;
  /// The character's transform is reached through this object.
  wl::Handle<wl::GameObject> playerTransform;
  bool alive = false;

  static constexpr float kBehind = -10;
  static constexpr float kWake = 6;

  /// Animation event: the hiss, unless it is still hissing.
  void StartSound();

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 protected:
  void CheckPlayerInRange();
};
