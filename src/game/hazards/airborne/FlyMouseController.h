#pragma once
// A fly-mouse that waits along the course and, once the character is within
// ten units, flies a path drawn entirely by its animation. A plane that
// touches it is grabbed and carried along, held at its position with its
// physics off. At chosen points of the flight it may drop the plane, each time
// with a chance of one in six; at the end it drops it for certain and leaves.
//
// The animation moves the fly-mouse relative to its parent, so its path is
// authored around the spot the level puts it.
#include <cstdint>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

class PlaneController;

class FlyMouseController : public wl::Component {
 public:
  wl::Handle<wl::AudioSource> flyMouseSound;  ///< scene: its squeak, when the flight asks for it
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<wl::GameObject> plane;  ///< scene
  wl::Handle<PlaneController> planeController;
  wl::Handle<wl::GameObject> planeTransform;
  wl::Handle<wl::GameObject> flyMouseTransform;
  /// Draws the flight; disabled in the scene until the fly-mouse wakes.
  wl::Handle<wl::Animator> animator;
  bool alive = false;  ///< woken; never cleared
  bool planeCaptured = false;
  int32_t treeNumber = 0;  ///< release chances used since the capture

  static constexpr float kWake = 10;
  static constexpr int kReleaseOdds = 6;

  void Sound();
  /// One chance in six (on each of the first six calls) to drop a held plane.
  void RandomThrowPlane();
  /// Drops a held plane.
  void ThrowPlane();
  /// The end of the flight: removes the fly-mouse.
  void Disable();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 private:
  void CheckPlayerInRange();
  void Release();
};
