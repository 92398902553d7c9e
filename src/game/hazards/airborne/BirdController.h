#pragma once
// A bird that waits in the air until the character comes within ten units,
// then flies against the course on a wave, calling all the while. Flying into
// the plane it knocks the plane downwards. Ten units behind the character it
// is gone.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

class BirdController : public wl::Component {
 public:
  wl::Handle<wl::AudioSource> birdSound;  ///< scene: looped while it flies
  wl::Handle<wl::GameObject> plane;       ///< scene
  wl::Handle<wl::GameObject> player;

  static constexpr float kBehind = -10;
  static constexpr float kWake = 10;
  static constexpr float kSpeed = 3;
  /// Vertical speed at the crest of the wave: 8 × sin(2 × x).
  static constexpr float kWaveSpeed = 8;
  static constexpr float kWaveNumber = 2;
  /// Added to the plane's velocity when the bird flies into it.
  static constexpr wl::Vec2 kKick{0, -3};

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;

 private:
  void CheckPlayerInRange();

  wl::Handle<wl::Body> body_;
  wl::Handle<wl::Body> planeBody_;
};
