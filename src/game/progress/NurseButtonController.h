#pragma once
// The nurse button in a level's HUD: ten clicks count up, the eleventh finds
// "WhiteNurseCard". It works only while the character is alive.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/UI.h"

class PlayerController;

class NurseButtonController : public wl::Component {
 public:
  wl::Handle<wl::Text> clickTimesText;        ///< scene
  wl::Handle<wl::GameObject> clickTimesBG;    ///< scene
  wl::Handle<wl::Button> nurseButton;
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  std::string clickNumberString;
  int32_t clickTimes = 0;
  bool hasNurse = false;

  void OnNurseButtonClick();

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
