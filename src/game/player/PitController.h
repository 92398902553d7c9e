#pragma once
// A pit in the course. What falls in dies with it: the character (shown as a
// figure playing its death in the pit) or the plane (shown as a figure of the
// plane). Rebirth puts the character back just before the pit.
#include <string_view>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"

class PlaneController;
class PlayerController;

class PitController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::GameObject> plane;  ///< scene
  wl::Handle<wl::SpriteRenderer> planeSpriteRenderer;
  wl::Handle<PlaneController> planeController;
  wl::Handle<wl::AudioSource> dropSound;    ///< scene
  wl::Handle<wl::GameObject> fakePlayer;    ///< scene: the character's figure in the pit
  wl::Handle<wl::Animator> fakePlayerAnimator;
  wl::Handle<wl::GameObject> fakePlane;     ///< scene: the plane's figure in the pit
  wl::Handle<wl::SpriteRenderer> fakePlaneSpriteRenderer;

  void DisableFakePlayer();
  void DisableFakePlane();

  void Start() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
