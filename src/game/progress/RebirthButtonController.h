#pragma once
// The rebirth offer's button that pays one gem to bring the character back.
// It does not test the count: the panel shows it only when a gem is there.
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

class GemInGameController;
class PlayerController;

class RebirthButtonController : public wl::Component {
 public:
  /// Scene: the in-level counter. Left empty, the level's only counter is used.
  wl::Handle<GemInGameController> gemInGameController;
  wl::Handle<wl::GameObject> rebirthConfirm;  ///< scene: the offer panel
  wl::Handle<PlayerController> playerController;  ///< the chosen character, found before the first step

  void Start() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

  void onRebirthButtonClick();
};
