#pragma once
// One apple of a group (a child of the ApplesController's object, at any
// depth). While its group is awake it falls first after 1 to 10 seconds, then
// 4 to 10 seconds after the end of each fall. The fall is its animation; this
// decides only when it starts. An apple that hits the character kills it.
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

class ApplesController;

class AppleController : public wl::Component {
 public:
  wl::Handle<wl::AudioSource> appleSound;  ///< scene
  /// Plays the fall when enabled; disabled in the scene until the first drop.
  wl::Handle<wl::Animator> animator;
  /// A fall is scheduled or running since the group woke.
  bool alive = false;
  /// The group whose flag this apple follows: the nearest one above it.
  wl::Handle<ApplesController> apples;

  static constexpr float kFirstMin = 1, kFirstMax = 10;
  static constexpr float kAgainMin = 4, kAgainMax = 10;

  /// Waits a time drawn from [min, max] seconds, then drops.
  void RandomDrop(float min, float max);
  /// Starts the fall (unless one is running).
  void Drop();
  void Sound();
  /// The end of a fall, called by its animation.
  void Reset();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
