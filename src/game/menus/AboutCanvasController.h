#pragma once
// The about page. Three clicks in a row on its text, on one showing of the
// page, uncover a hidden debug button.
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

class AboutCanvasController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> debugButton;  ///< scene: hidden until the third click
  int debugClicked = 0;                    ///< clicks counted on the text
  wl::Handle<wl::GameObject> mainCanvas;   ///< scene

  void Start() override;
  void OnDisable() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

  void OnAboutBackButtonClick();
  void OnAboutContentClick();
};
