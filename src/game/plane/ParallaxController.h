#pragma once
// Moves the two background cameras (buildings and clouds) at a fraction of the
// main camera's movement, so the background layers scroll slower than the course.
#include "engine/Component.h"
#include "engine/Handle.h"

class ParallaxController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  /// The character's first, second and third children. Their transforms are
  /// reached through these objects (transforms are not handles of their own).
  wl::Handle<wl::GameObject> mainCamera;
  wl::Handle<wl::GameObject> buildingsCamera;
  wl::Handle<wl::GameObject> cloudsCamera;
  float buildingsParallaxScale = 0.7f;
  float cloudsParallaxScale = 0.4f;

  void Start() override;
  void FixedUpdate() override;
};
