#pragma once
// A giant walking left towards the character, one leg at a time: only the
// leg that is stepping moves. Its animation lifts and stamps each foot and,
// at the end of a step, raises the operation that starts the other leg; the
// stamp areas under the feet are there only while a foot comes down, and a
// stamp area touching the character kills it while the giant walks.
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

class PlayerController;

class GiantController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::GameObject> leftLeg;  ///< scene
  /// Its x is where the giant stands, for the range test.
  wl::Handle<wl::GameObject> leftLegTransform;
  wl::Handle<wl::GameObject> rightLeg;  ///< scene
  wl::Handle<wl::GameObject> rightLegTransform;
  wl::Handle<wl::GameObject> leftShock;  ///< scene: the left foot's stamp area
  wl::Handle<wl::Body> leftShockBody;
  wl::Handle<wl::GameObject> rightShock;  ///< scene
  wl::Handle<wl::Body> rightShockBody;
  uint32_t whatIsCollider = 0;  ///< scene: the character's layers
  bool onCollidePlayer = false;
  bool onLeftLegMove = true;
  bool onRightLegMove = false;
  wl::Handle<wl::AudioSource> giantSound;  ///< scene: a footstep
  wl::Handle<wl::Animator> animator;  ///< states "GiantMoveLeftLeg" and "GiantMoveRightLeg"

  static constexpr float kBehind = -10;
  static constexpr float kWake = 10;
  static constexpr float kStride = 0.01f;  ///< per fixed step

  /// Raised by the animation at the end of a right step, and the other way round.
  void MoveLeftLeg();
  void MoveRightLeg();

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 private:
  void CheckPlayerCollide();
  void CheckPlayerInRange();
};
