#pragma once
// The gem counter inside a level. It shows GemController::Number and bumps
// with its animation whenever the rebirth offer or the witch changes the count.
#include <string>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/UI.h"

class GemInGameController : public wl::Component {
 public:
  wl::Handle<wl::SimpleAnimation> numberAnimation;  ///< scene: the counter's bump
  wl::Handle<wl::Text> numberText;                  ///< scene
  std::string numberTextString;                     ///< built before the first step
  int preNumber = 0;                                ///< the count shown

  void Start() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

  /// Shows the current count and plays the bump, changed or not.
  void UpdateNumberText();
};
