#pragma once
// A fan that blows against the course: whatever stays in its draught, the
// character or the plane, is pushed back with a constant force on every step
// it stays there.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"

class FanController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<wl::Body> playerBody;
  wl::Handle<wl::GameObject> plane;  ///< scene
  wl::Handle<wl::Body> planeBody;

  /// The push, added over one step for each step a body is in the draught.
  static constexpr wl::Vec2 kPush{-100, 0};

  void Start() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void OnTriggerStay(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;

 private:
  void Push(wl::Collider& other);
};
