#pragma once
// The tutorial character's puff: one puff lifts the hanging plane once and
// sets it flying again.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

class TutorPlaneController;
class TutorPlayerController;

class TutorAirController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> tutorPlane;  ///< scene
  wl::Handle<TutorPlaneController> tutorPlaneController;
  wl::Handle<wl::Body> tutorPlaneBody;
  wl::Handle<wl::CapsuleCollider> capsuleCollider;
  wl::Handle<TutorPlayerController> tutorPlayerController;  ///< scene

  /// What a puff adds to the plane's vertical speed.
  static constexpr float kLift = 1.5f;

  void Start() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
};
