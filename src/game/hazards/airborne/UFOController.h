#pragma once
// A UFO over the course. Once the character has walked under it, it fires a
// laser beam straight down, and three seconds later jumps to a random point
// in the sky a little ahead of the character and fires again; after five
// jumps it leaves. A beam that touches the character takes it: no controls,
// no gravity, held in the beam as the beam rises back to the UFO, where the
// character dies. Once the character is out of the beam again (its rebirth
// moved it), the UFO jumps ahead of it and goes on.
//
// The beam is a separate object with a body of its own, so that it falls
// and rises on its own while the UFO stays where it fired from.
#include <cstdint>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Methods.h"
#include "engine/Physics.h"

class PlayerController;

class UFOController : public wl::Component {
 public:
  /// States "UFOAppear" and "UFOLase"; off until the UFO wakes.
  wl::Handle<wl::Animator> animator;
  /// The UFO's own transform is this component's.
  wl::Handle<wl::GameObject> ufoTransform;
  wl::Handle<wl::AudioSource> ufoSound;  ///< scene: on waking and at every appearance
  wl::Handle<wl::GameObject> player;
  /// The character's transform is reached through this object.
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::GameObject> laser;  ///< scene: the beam, inactive until fired
  wl::Handle<wl::Body> laserBody;
  /// The beam's transform is reached through this object.
  wl::Handle<wl::GameObject> laserTransform;
  bool alive = false;
  /// The beam has delivered the character to the UFO: it is dead.
  bool onPlayerCaptured = false;
  /// scene: a beam at or below this height has reached the ground and goes
  /// out. A world height, so each level sets it from its own ground line
  /// (about half a unit above it), low enough for the beam to reach a
  /// standing character.
  float laserDisappearPositionY = -2.96f;
  int32_t appearNumber = 5;
  uint32_t whatIsPlayer = 0;  ///< scene: the layers that count as the character
  bool onCollidePlayer = false;
  /// scene: shown at the top of the view while the UFO is above it, so that
  /// the player sees where it is.
  wl::Handle<wl::GameObject> marker;

  static constexpr float kBeamBelow = 0.78f;
  static constexpr float kFallSpeed = 8;
  static constexpr float kPullSpeed = 4;
  static constexpr float kPhaseAfter = 3;
  static constexpr float kAheadMax = 4;
  static constexpr float kHeightMax = 7;
  static constexpr int32_t kAppearances = 5;
  /// The marker sits this far below the top of the view.
  static constexpr float kMarkerBelowTop = 0.55f;

  /// Called by the UFO's animation at the frame where the beam is fired.
  void Lasing();
  /// The jump to a new place (or, with no appearances left, the leaving).
  void Phase();

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 private:
  void CheckPlayerInRange();
  void CheckCollidePlayer();
  void ShowMarker();

  wl::Handle<wl::Camera> mainCamera_;
};
