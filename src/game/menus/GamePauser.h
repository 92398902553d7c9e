#pragma once
// Freezes and releases the level for the pause panel: the time scale stops
// every fixed step, and the two control buttons are switched off so that no
// press is queued up while nothing moves.
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/UI.h"

class PlayerController;

class GamePauser : public wl::Component {
 public:
  wl::Handle<wl::Button> blowButton;  ///< scene
  wl::Handle<wl::EventTrigger> blowButtonEventTrigger;
  wl::Handle<wl::Button> jumpButton;  ///< scene
  wl::Handle<wl::EventTrigger> jumpButtonEventTrigger;
  wl::Handle<PlayerController> playerController;

  /// Time scale 0; both control buttons off.
  void pauseGame();
  /// Time scale 1; both control buttons on again unless the character is dead.
  void resumeGame();

  void Start() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
