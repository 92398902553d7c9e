#pragma once
// What a light spot puts before the character's eyes: a glare over the whole
// view. Shown by a light, it plays its own animation, whose last event hides
// it again. While shown it stands where the character's main camera is, so
// the glare stays on the view however the character or the light moves.
#include "engine/Component.h"
#include "engine/Handle.h"

class BlinderController : public wl::Component {
 public:
  /// Raised at the end of the blinder's animation.
  void Disable();

  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;
  const wl::MethodTable& methods() const override;

 private:
  void CoverTheView();
  /// The character's first child, its main camera.
  wl::Handle<wl::GameObject> view_;
};
