#pragma once
// One insect of a swarm, a child of the swarm's object. It jitters about its
// place in the swarm on every step, asleep or awake, and an insect that the
// plane flies through drags the plane down a little.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Physics.h"

class SwarmController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> plane;  ///< scene
  wl::Handle<wl::Body> planeBody;
  /// The insect's own transform is this component's.
  wl::Handle<wl::GameObject> swarmTransform;
  /// Its place in the swarm (local position), as the level put it.
  wl::Vec2 originalPosition;

  /// How far the jitter takes it from its place, on each axis.
  static constexpr float kJitter = 0.1f;
  /// Taken from the plane's velocity when the plane flies through it.
  static constexpr wl::Vec2 kDrag{0, 0.6f};

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
};
