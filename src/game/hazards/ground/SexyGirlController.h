#pragma once
// A girl by the course who blows kiss hearts at the character while it is
// within reach. Her animation runs all the time and raises Kiss(): while
// kissing, each kiss launches the heart from her mouth towards where the
// character is at that moment; once kissing stops, the next kiss hides it.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Physics.h"

class SexyGirlController : public wl::Component {
 public:
  wl::Handle<wl::AudioSource> kissSound;  ///< scene
  wl::Handle<wl::GameObject> kissHeart;   ///< scene: the (first) heart
  wl::Handle<wl::Body> kissHeartBody;
  wl::Handle<wl::GameObject> kissHeartTransform;
  /// Where the first heart stands before the girl's first step: every heart leaves from here.
  wl::Vec2 mouthPosition{};
  wl::Handle<wl::GameObject> sexyGirlTransform;
  bool startKiss = false;
  wl::Handle<wl::GameObject> player;
  wl::Handle<wl::GameObject> playerTransform;

  static constexpr float kBehind = -5.5f;
  static constexpr float kWake = 5.5f;
  static constexpr float kHeartSpeed = 2;

  /// Raised by her animation.
  virtual void Kiss();

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 protected:
  /// Shows `heart` at the mouth and sends it off at `velocity`.
  void Launch(wl::GameObject& heart, wl::Body* body, wl::Vec2 velocity);
  static void Hide(wl::Handle<wl::GameObject>& heart);
  void CheckPlayerInRange();
};
