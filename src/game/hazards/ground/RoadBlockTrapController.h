#pragma once
// A road block. It never moves by its own code (the scene gives it a body
// the character can push); it removes itself once it has come as far as the
// last pit of the first level.
#include "engine/Component.h"
#include "engine/Handle.h"

class RoadBlockTrapController : public wl::Component {
 public:
  /// The road block's own transform is this component's.
  wl::Handle<wl::GameObject> roadBlockTrapTransform;

  static constexpr float kGoneX = 262.66f;

  void Start() override;
  void FixedUpdate() override;
};
