#pragma once
// The yellow-hat boy met in a level: bumping into him finds
// "YellowHatBoyCard", freezes the plane, and once the character has landed
// ends the visit at his found button.
#include "engine/Component.h"
#include "engine/Handle.h"

class DidNotPlayButtonController;
class PlaneController;
class PlayerController;

class YellowHatBoyComeOnStageController : public wl::Component {
 public:
  wl::Handle<DidNotPlayButtonController> didNotPlayButtonController;  ///< scene
  wl::Handle<PlaneController> planeController;                        ///< scene
  wl::Handle<wl::GameObject> foundButton;                             ///< scene
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  bool beFound = false;
  bool startChat = false;

  void OnFoundButtonClick();

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const wl::Collision& c) override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
