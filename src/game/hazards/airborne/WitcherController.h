#pragma once
// A witch on her broom, patrolling a stretch of the course at her own height:
// she rides towards a random point within 4.5 units of where she started,
// facing the way she goes, and picks a new one when she gets there. A
// character that runs into her is thrown up and away from her, helpless until
// it has left the ground and landed again; if the player owns gems she steals
// one. She never kills.
//
// Her object carries a solid collider on a kinematic body: she is moved by
// setting her position, and the character collides with her.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class GemInGameController;
class PlayerController;

class WitcherController : public wl::Component {
 public:
  wl::Handle<GemInGameController> gemInGameController;  ///< scene: the in-level gem counter
  wl::Handle<wl::AudioSource> witcherSound;             ///< scene: her cackle at each hit
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<wl::GameObject> witcherTransform;
  float originalPositionX = 0;  ///< the centre of her patrol
  float targetPositionX = 0;
  bool colliding = false;  ///< knock-back started, character not yet airborne
  bool collided = false;   ///< character airborne after the knock-back, not yet landed
  bool alive = false;

  static constexpr float kBehind = -10;
  static constexpr float kWake = 6;
  static constexpr float kPatrolHalfWidth = 4.5f;
  static constexpr float kSpeed = 1;  ///< units per second
  static constexpr float kThrowX = 3, kThrowY = 10;

  /// The next target within the patrol; turns her to face it.
  void GetRandomTargetPositionX();

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const wl::Collision& c) override;
  void Describe(wl::Fields& f) override;

 private:
  void CheckPlayerInRange();
  void Hit();
};
