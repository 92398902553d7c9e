#pragma once
// The start screen's character panel: one toggle per unlocked character, in
// the order of unlocking; its back button stores the choice as "ChoosenPlayer".
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

class CharactorSelectCanvasController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> mainCanvas;  ///< scene
  wl::Handle<wl::GameObject> charactorsList;
  wl::Transform* charactorsListTransform = nullptr;
  wl::Handle<wl::GameObject> charactorsPool;
  wl::Transform* charactorsPoolTransform = nullptr;
  std::string choosenPlayer;
  int32_t charactorsNumber = 0;

  /// Moves the toggles of characters unlocked since the last call from the
  /// pool to the end of the list.
  void InitCharactorsList();
  void OnGreenHatBoyHighlight();
  void OnApeManHighlight();
  void OnYellowHatBoyHighlight();
  void OnWhiteNurseHighlight();
  void OnColoredEggHighlight();
  void OnCharactorSelectBackButtonClick();
  void SaveCharactorsList();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
