#pragma once
// A bomb dressed as a coin. Whatever sets it off (the character, the plane, or
// a road block that carries the trap tag) makes it burst: the character dies,
// the plane vanishes, a road block is merely in the way. Anything else passes
// without arming it. The burst keeps its trigger, so a second touch during the
// explosion hurts again; the explosion's last frame removes the bomb.
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Methods.h"

class PlaneController;
class PlayerController;

class CoinBombController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::GameObject> plane;  ///< scene
  wl::Handle<PlaneController> planeController;
  wl::Handle<wl::AudioSource> explodeSound;  ///< scene
  wl::Handle<wl::Animator> animator;         ///< boolean parameter "exploding"

  /// Called by the explosion's animation at its end: removes the bomb.
  void Disappear();

  void Start() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
