#pragma once
// A kid wandering a stretch of ground ten units long to the left of where it
// stands. At every stop it leaves an item just beside it (a dropping or a
// banana skin, whichever fills its pool) and, when its soiling animation
// ends, walks off to a new random spot. It only moves while the character is
// near. The items are the children of `kidShits`, recycled front to back: the
// next item is taken from the front, a left item goes to the back, a touched
// item returns to the front.
#include <string_view>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class PlayerController;

class KidController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<wl::GameObject> kidTransform;
  wl::Handle<wl::Animator> animator;  ///< boolean parameters "shitting" and "moving"
  bool alive = false;
  bool onMove = false;
  bool onShit = true;
  float rightLimit = 0;
  float leftLimit = 0;
  wl::Vec2 targetPosition{};
  float speed = 2;
  wl::Handle<wl::GameObject> kidShits;  ///< scene: the pool, whose children are the items
  wl::Handle<wl::GameObject> shit;
  wl::Handle<wl::GameObject> shitTransform;
  wl::Handle<wl::AudioSource> shitSound;  ///< scene

  static constexpr float kBehind = -10;
  static constexpr float kWake = 10;
  static constexpr float kWander = 10;  ///< how far left of its start it may go
  static constexpr float kSpeed = 2;

  /// Leaves the current item when due; the monkey spares one character.
  virtual void Shit();
  /// Raised at the end of the soiling animation: off to a new spot.
  void FinishShit();

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 protected:
  /// The five steps of leaving an item, the item set `offsetX` right of the kid.
  void LeaveItem(float offsetX);
  void CheckPlayerInRange();
  void Move();
};
