#pragma once
// A hand reaching out over the course that throws bombs while the character
// is near it. Before each throw it waits a random moment; each bomb leaves
// with a random push and spin and its fuse burns for three seconds. The bombs
// wait, inactive, in one container (`handBombs`) and are thrown in turn: each
// throw takes the container's first bomb and puts it last.
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"

class HandBombController;

class HandController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<wl::GameObject> handTransform;
  /// Runs exactly while the hand is awake. States played by name: "Empty", "HandThrow".
  wl::Handle<wl::Animator> animator;
  wl::Handle<wl::GameObject> handBombs;  ///< scene: the container of its bombs
  // The bomb of the latest throw.
  wl::Handle<wl::GameObject> bomb;
  wl::Handle<wl::GameObject> bombTransform;
  wl::Handle<wl::Body> bombBody;
  wl::Handle<wl::SpriteRenderer> bombSpriteRenderer;
  wl::Handle<HandBombController> bombController;
  bool alive = false;

  static constexpr float kBehind = -5.5f;
  static constexpr float kWake = 5.5f;
  static constexpr float kMinPause = 0.1f, kMaxPause = 3;
  static constexpr float kMaxPushX = 200, kMinPushY = 200, kMaxPushY = 400;
  static constexpr float kMaxSpin = 45;

  /// Rests the hand ("Empty") and throws again after a random pause.
  void CallThrow();
  /// Lets the next bomb fly.
  void BombFly();

  void Start() override;
  void FixedUpdate() override;
  const wl::MethodTable& methods() const override;
  void Describe(wl::Fields& f) override;

 private:
  void CheckPlayerInRange();
};
