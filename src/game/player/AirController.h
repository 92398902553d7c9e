#pragma once
// The puff of air, the character's "Air" child: shown from a blow's release
// until the blow animation hides it. Its trigger pushes the plane up once.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

class PlaneController;

class AirController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> plane;  ///< scene
  wl::Handle<PlaneController> planeController;
  wl::Handle<wl::CapsuleCollider> capsuleCollider;

  void Awake() override;
  /// Arms the collider again for the next puff.
  void OnEnable() override;
  /// The puff is hidden until the first blow.
  void Start() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
};
