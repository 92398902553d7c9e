#pragma once
// A dog in the autumn woods. Once the character comes near it creeps along
// to the right; when the character has got more than two units past it, it
// leaps after it with a random push and a bark, and half a second into the
// leap it jumps in front of everything. Touching it kills at any time. A
// leaping dog that leaves the view is gone for good.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class ForestDogController : public wl::Component {
 public:
  wl::Handle<wl::AudioSource> dogSound;  ///< scene: the bark of the leap
  wl::Handle<wl::GameObject> player;
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<wl::GameObject> forestDogTransform;
  bool alive = false;
  bool hunt = false;

  static constexpr float kWake = 3;
  static constexpr float kLeap = -2;
  static constexpr float kCreepSpeed = 1;  ///< units per second of game time
  static constexpr float kPushMin = 150, kPushMax = 350, kPushUp = 300;
  static constexpr float kForegroundAfter = 0.5f;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void OnBecameInvisible() override;
  void Describe(wl::Fields& f) override;

 private:
  void CheckPlayerInRange();
  void Follow();
  void Hunt();
  float Dx() const;
};
