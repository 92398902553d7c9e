#pragma once
// A UFO over the course. Once the character has walked under it, it fires a
// beam straight down, and three seconds later jumps to a random point in the
// sky a little ahead of the character and fires again; after five jumps it
// leaves. A beam that touches the character takes away its controls and its
// gravity and carries it up at a steady speed; delivered to the UFO, the
// character dies. Once the reborn character is out of the beam, the UFO jumps
// ahead of it and goes on.
//
// The beam is an object of its own (a kinematic body with a trigger), so it
// keeps falling or rising wherever the UFO goes. While the UFO hangs above
// the top of the view a marker at the top edge shows where it is.
#include <cstdint>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

class PlayerController;

class UFOController : public wl::Component {
 public:
  /// States played by name: "UFOAppear", "UFOLase"; the default state is
  /// played when the UFO wakes. Their clips fire the beam through Lasing().
  wl::Handle<wl::Animator> animator;
  /// Its own transform is reached through its object.
  wl::Handle<wl::GameObject> ufoTransform;
  wl::Handle<wl::AudioSource> ufoSound;  ///< scene: at waking and at every appearance
  wl::Handle<wl::GameObject> player;
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::GameObject> laser;  ///< scene: the beam, inactive until fired
  wl::Handle<wl::Body> laserBody;
  wl::Handle<wl::GameObject> laserTransform;
  bool alive = false;             ///< woken; never cleared
  bool onPlayerCaptured = false;  ///< the beam has delivered the character (dead) to the UFO
  /// scene: a beam at or below this world y has reached the ground and is
  /// switched off. The first level's value; a level with another ground line
  /// sets its own, about half a unit above it, so that the beam still reaches
  /// a standing character's head before it goes.
  float laserDisappearPositionY = -2.96f;
  int32_t appearNumber = 5;  ///< appearances left
  uint32_t whatIsPlayer = 0;  ///< scene: the layers the beam takes
  bool onCollidePlayer = false;  ///< the beam touched the character at this step's test
  /// scene: the world heights between which the UFO reappears (the first
  /// level's 0 to 7; a lower level lowers them with its ground line).
  float appearHeightMin = 0, appearHeightMax = 7;
  /// scene: shown at the top edge of the view, above the UFO, while the UFO
  /// hangs above the view.
  wl::Handle<wl::GameObject> marker;

  /// The beam leaves this far below the UFO; a rising beam this close is home.
  static constexpr float kLaserBelow = 0.78f;
  static constexpr float kFallSpeed = 8;
  static constexpr float kRiseSpeed = 4;
  static constexpr float kPhaseDelay = 3;
  static constexpr float kJumpAheadMax = 4;
  static constexpr int32_t kAppearances = 5;
  /// The marker shows once the UFO's middle is this far under the view's top
  /// edge or higher (about half the saucer out of sight), and sits this far
  /// below the edge.
  static constexpr float kMarkerFrom = 0.3f, kMarkerBelowTop = 0.55f;

  /// Fires the beam; called by the UFO's animation.
  void Lasing();
  /// Jumps ahead of the character (or leaves after the last appearance).
  void Phase();

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 private:
  void CheckPlayerInRange();
  void CheckCollidePlayer();
  void UpdateMarker();

  wl::Handle<wl::Camera> mainCamera_;
};
