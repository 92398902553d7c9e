#pragma once
// One of the sun's light spots. Its animation raises Appear() at each blink,
// and the spot jumps to a new place near the character, at most ten units
// behind it and five ahead; after its fifth place it is gone. Walking into
// it blinds the character, unless it is dead or the yellow hat boy, who
// wears his hat against the sun.
#include <cstdint>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerController;
class SunLightsController;

class LightController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> blinder;       ///< scene: may be shared by the three lights
  wl::Handle<wl::AudioSource> blindSound;   ///< scene
  wl::Handle<wl::GameObject> player;
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::GameObject> lightTransform;
  wl::Handle<SunLightsController> sunLightsController;
  int32_t times = 4;

  static constexpr const char* kImmune = "PlayerYellowHatBoy";
  static constexpr float kBehind = -10, kAhead = 5;

  /// Raised by the light's animation: one jump fewer, and off to a new place.
  void Appear();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 private:
  void Jump();
};
