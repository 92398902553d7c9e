#pragma once
// The start screen's character button: shows the chosen character animated,
// and opens the character panel.
#include <string>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerButtonController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> charactorSelectCanvas;  ///< scene
  std::string choosenPlayer;
  wl::Handle<wl::Animator> animator;
  /// Controller paths, one per character (scene).
  std::string greenHatBoyAnimatorController;
  std::string apeManAnimatorController;
  std::string yellowHatBoyAnimatorController;
  std::string whiteNurseAnimatorController;
  std::string coloredEggAnimatorController;

  void InitChoosenPlayer();
  void OnPlayerButtonClick();

  void Awake() override;
  void OnEnable() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
