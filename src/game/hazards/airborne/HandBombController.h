#pragma once
// One of the hand's bombs. Thrown, it lies for three seconds and explodes;
// whatever is on the character's layers inside the explosion dies. At the end
// of its explosion it goes back, inactive, to where it was first thrown from.
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Physics.h"

class PlayerController;

class HandBombController : public wl::Component {
 public:
  wl::Vec2 originalPosition;  ///< where it was when first thrown, and goes back to
  wl::Handle<wl::GameObject> bombTransform;
  wl::Handle<wl::Animator> animator;  ///< state "BombExplode" played by name
  wl::Handle<wl::GameObject> explosion;  ///< scene: shown by the explosion's animation
  wl::Handle<wl::Collider> explosionCollider;
  uint32_t whatIsPlayer = 0;  ///< scene: the layers the explosion kills
  bool onCollidePlayer = false;
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::AudioSource> explosionSound;  ///< scene

  static constexpr float kFuseSeconds = 3;

  /// Lights the fuse: three seconds, then the explosion.
  void CallWaitExplosion();
  /// The end of the explosion, called by its animation: back to the start, inactive.
  void ResetBomb();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 private:
  void CheckCollidePlayer();
};
