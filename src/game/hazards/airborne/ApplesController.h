#pragma once
// A group of apples hanging over the course (a tree). While the character is
// near it, from 6 units before it until 18 units past it, the group is awake
// and each of its apples falls again and again at random moments.
//
// The group keeps its awake flag for its own apples. (Kept as one value for
// the whole process, two trees in a level would wake and put to sleep each
// other's apples depending on which was asked last in a step.)
#include "engine/Component.h"
#include "engine/Handle.h"

class ApplesController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<wl::GameObject> applesTransform;
  /// The character is near; read by the group's apples. False before the first step.
  bool alive = false;

  static constexpr float kBehind = -18;
  static constexpr float kWake = 6;

  void Start() override;
  void FixedUpdate() override;

 private:
  void CheckPlayerInRange();
};
