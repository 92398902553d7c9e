#pragma once
// A tyre that hangs still until the character is within ten units, then
// drops and rolls left. Touching it kills; the first time it touches the
// plane it knocks the plane down a little. It rumbles while on the ground and
// hides once it is more than ten units behind the character.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

class PlayerController;

class TyreController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::GameObject> plane;  ///< scene
  wl::Handle<wl::Body> planeBody;
  wl::Handle<wl::Body> body;
  wl::Handle<wl::AudioSource> tyreSound;     ///< scene: rolling
  wl::Handle<wl::GameObject> colliderCheck;  ///< scene: the probe point, the tyre's middle
  uint32_t whatIsCollider = 0;   ///< scene: the character's layers
  uint32_t whatIsCollider2 = 0;  ///< scene: the plane's layers
  uint32_t whatIsGround = 0;     ///< scene
  float colliderCheckRadius = 0.46f;
  bool collidedPlayer = false;
  bool collidedPlane = false;
  /// Until the tyre has struck the plane once.
  bool firstCollidePlane = true;
  bool onGround = false;

  static constexpr float kBehind = -10;
  static constexpr float kWake = 10;
  static constexpr float kRollSpeed = 1;
  /// What one strike takes from the plane's vertical velocity.
  static constexpr float kPlaneKnock = 2;

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;

 protected:
  void CheckCollide();
  void CheckPlayerInRange();

 private:
  wl::Physics* physics_ = nullptr;
};
