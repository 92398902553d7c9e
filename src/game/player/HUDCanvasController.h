#pragma once
// The control panel: the jump and blow buttons' pointer handlers and the
// power bar. Charge and strength of the coming puff live here; the character
// adds a step of charge on every inhaling step.
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/UI.h"

class PlaneController;
class PlayerController;

class HUDCanvasController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::GameObject> plane;  ///< scene
  wl::Handle<PlaneController> planeController;
  wl::Handle<wl::GameObject> air;       ///< the character's "Air" child
  wl::Handle<wl::GameObject> powerBar;  ///< scene: the bar's image object
  float powerBarAmount = 0;             ///< 0 at rest, just above 1 when full
  float powerBarAmountIncrement = 0;
  float powerValue = 0;  ///< strength of the coming puff
  float powerValueIncrement = 0;
  wl::Handle<wl::Image> powerValueImage;

  /// Growth of the puff per unit of charge: a full bar blows it up to about 2.3 times its size.
  static constexpr float kAirScalePerCharge = 1.3f;

  void OnJumpButtonPress();
  void OnJumpButtonRelease();
  void OnBlowButtonPress();
  void OnBlowButtonRelease();
  /// One step of charge, until the bar is full.
  void IncreasePower();
  /// Empties the bar and restores the uncharged strength.
  void ResetPower();

  void Start() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
