#pragma once
// A little car that drives left towards the character once it is within ten
// units, humming while it has not yet passed the character. Whoever its
// bumper probe touches dies, with a flash and a crunch; the car leaves once
// it is more than ten units behind.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Physics.h"

class PlayerController;

class LittleCarController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> colliderCheck;  ///< scene: the probe point at the bumper
  wl::Vec2 colliderCheckSize{0.1f, 0.2f};
  uint32_t whatIsCollider = 0;  ///< scene: the character's layers
  bool collided = false;
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  /// The character's transform is reached through this object.
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<wl::AudioSource> littleCarSound;  ///< scene: the engine
  wl::Handle<wl::AudioSource> collideSound;    ///< scene: the crash
  /// The car's own transform is this component's.
  wl::Handle<wl::GameObject> carTransform;
  wl::Handle<wl::Body> body;
  /// Armed: the next touch is acted on.
  bool firstCollide = true;
  wl::Handle<wl::GameObject> shock;  ///< scene: the flash on a hit

  static constexpr float kBehind = -10;
  static constexpr float kWake = 10;
  /// The engine hums only while the car has not yet passed the character.
  static constexpr float kEngineUntil = -0.5f;
  static constexpr float kDriveSpeed = 2;
  static constexpr float kShockSeconds = 0.1f;

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;

 protected:
  void CheckPlayerInRange();
  void CheckCollide();
  void Shock();

 private:
  wl::Physics* physics_ = nullptr;
};
