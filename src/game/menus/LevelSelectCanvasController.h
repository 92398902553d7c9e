#pragma once
// The start screen's level choice.
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

class LevelSelectCanvasController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> mainCanvas;  ///< scene: the main menu

  void OnLevelBackButtonClick();
  void OnLevel1ButtonClick();
  void OnLevel2ButtonClick();
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
