#pragma once
// The back-end's test bed: a button that counts clicks (and plays a sound),
// a toggle that shows and hides the sun, and a bar that fills while the blow
// key is held and falls back to where it started when let go.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/UI.h"

namespace wl::content {

class DemoController : public Component {
 public:
  Handle<Text> counterText;
  Handle<Image> bar;
  Handle<GameObject> sun;
  Handle<AudioSource> clickSound;
  int clicks = 0;

  void Describe(Fields& f) override;
  const MethodTable& methods() const override;
  void Start() override;
  void Update(float dt) override;
  void OnClick();
  void OnToggle(bool on);

 private:
  bool holding_ = false;
  float restFill_ = 0;
};

}  // namespace wl::content
