#pragma once
// The finish sequence. Once the character stands at the finish, the little
// girl is shown, the plane turns towards her and flies to her in a straight
// line; on delivery the letter plays and the score screen follows, or, if the
// evil cat was picked up on the way, the girl gets angry and throws her shoe.
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"

class PlaneController;
class PlayerController;

class FinishHandler : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::GameObject> plane;  ///< scene
  wl::Handle<wl::SpriteRenderer> planeSpriteRenderer;
  /// The plane's transform is reached through this object.
  wl::Handle<wl::GameObject> planeTransform;
  wl::Handle<PlaneController> planeController;
  /// Unit vector from the plane to the girl, fixed when she is shown.
  wl::Vec2 direction{};
  wl::Handle<wl::GameObject> littleGirl;  ///< scene; inactive until shown
  /// The girl's transform is reached through this object.
  wl::Handle<wl::GameObject> littleGirlTransform;
  wl::Vec2 littleGirlPosition{};
  wl::Handle<wl::Animator> littleGirlAnimator;
  wl::Handle<wl::GameObject> letter;  ///< scene
  wl::Handle<wl::Animator> letterAnimator;
  wl::Handle<wl::GameObject> evilLetter;  ///< scene
  wl::Handle<wl::Animator> evilLetterAnimator;
  bool littleGirlAppeared = false;
  bool planeFlyToLittleGirl = false;
  /// Set by the girl's trigger when the plane reaches her; consumed by the next step.
  bool littleGirlGetLetter = false;
  wl::Handle<wl::GameObject> finishScreen;  ///< scene; inactive until shown
  wl::Handle<wl::GameObject> shoe;          ///< scene; inactive until thrown
  wl::Handle<wl::Body> shoeBody;

  /// World units the plane moves towards the girl per step.
  static constexpr float kFlightStep = 0.03f;
  /// Below this height the plane flies without physics, so it cannot hit the ground on the way.
  static constexpr float kSimulateAboveY = -2.0f;

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;

 private:
  void StartAppearance();
  void StartFinishScreen();
  void StartShoe();
};
