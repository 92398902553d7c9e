#pragma once
// The rebirth offer panel shown after a death. Three looks:
//   can pay     the rebirth button and canRebirthText (at least one gem);
//   must watch  the video button and canRebirthText (no gem);
//   paid out    the rebirth button and canRebirthText1 (a video paid 3 gems
//               while the panel was up).
#include "engine/Component.h"
#include "engine/Handle.h"

class GemInGameController;

class ReirthConfirmController : public wl::Component {
 public:
  /// Scene: the in-level counter. Left empty, the level's only counter is used.
  wl::Handle<GemInGameController> gemInGameController;
  wl::Handle<wl::GameObject> rebirthButton;    ///< scene: pays one gem
  wl::Handle<wl::GameObject> showAdsButton;    ///< scene: asks for a video
  wl::Handle<wl::GameObject> canRebirthText;   ///< scene: before a video has paid out
  wl::Handle<wl::GameObject> canRebirthText1;  ///< scene: after a video has paid out
  wl::Handle<wl::GameObject> showAdsFailed;    ///< scene: the no-video message

  void OnEnable() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;

 private:
  GemInGameController* Counter();
};

/// The level's gem counter when a panel was not given one: the counter lives
/// in the control panel's layout, so the offer finds it instead of naming it.
GemInGameController* FindGemCounter(wl::Engine& engine, wl::Handle<GemInGameController>& field);
