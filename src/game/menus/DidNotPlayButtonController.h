#pragma once
// The in-level pause button and its panel (exit, quit to the start screen,
// back to the game). The button stays disabled until the countdown's go
// signal and again from the finish on.
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/UI.h"

class GamePauser;

class DidNotPlayButtonController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> ExitOrQuitButtons;  ///< scene: the panel with the three buttons
  wl::Handle<GamePauser> pauser;                 ///< scene
  wl::Handle<wl::GameObject> rebirthConfirm;     ///< scene: the rebirth offer panel
  /// The rebirth offer was open when the game was paused.
  bool onRebirthConfirmShowed = false;

  void OnDidNotPlayButtonClick();
  void OnExitButtonClick();
  void OnQuitButtonClick();
  void OnBackToGameButtonClick();
  void DisableDidNotPlayButton();
  void EnableDidNotPlayButton();

  void Awake() override;
  void Start() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 private:
  /// The pause button on this object; found on creation because the
  /// countdown and the finish may switch it before this component's first step.
  wl::Handle<wl::Button> button_;
};
