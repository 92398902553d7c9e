#pragma once
// The settings panel, on the start screen and on the pause panel: the sound
// switch (for this run only, as on the main menu), the music and effects
// volumes, and the keyboard keys of walking left and right, jumping, blowing
// and pausing. The volumes and keys are kept (PlayerSettings); a key is chosen
// by clicking its row and pressing the new key, which then does nothing else.
//
// The component sits on an object that is always there; `window` is the panel
// itself, shown by OnSettingsButtonClick and hidden by the back button.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/UI.h"

class SettingsCanvasController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> window;  ///< scene: the panel, hidden until opened
  std::string soundOpenedImage;       ///< scene: the sound switch's art while sound is on
  std::string soundClosedImage;       ///< scene: ... while sound is off
  wl::Handle<wl::Button> soundButton;  ///< scene
  wl::Handle<wl::Text> musicText;      ///< scene: the music volume, "80%"
  wl::Handle<wl::Text> effectsText;    ///< scene: the effects volume
  wl::Handle<wl::Text> leftKeyText;    ///< scene: the keys of each action
  wl::Handle<wl::Text> rightKeyText;
  wl::Handle<wl::Text> jumpKeyText;
  wl::Handle<wl::Text> blowKeyText;
  wl::Handle<wl::Text> pauseKeyText;
  wl::Handle<wl::Text> hintText;        ///< scene: "press a key", or why a key was refused
  wl::Handle<wl::GameObject> mainCanvas;  ///< scene, optional: the main menu, whose sound switch follows this one

  void Awake() override;
  void OnDisable() override;
  void Update(float dt) override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

  void OnSettingsButtonClick();
  void OnSettingsBackButtonClick();
  void OnSoundButtonClick();
  void OnMusicDownClick();
  void OnMusicUpClick();
  void OnEffectsDownClick();
  void OnEffectsUpClick();
  void OnRebindLeftClick();
  void OnRebindRightClick();
  void OnRebindJumpClick();
  void OnRebindBlowClick();
  void OnRebindPauseClick();
  void OnResetKeysClick();

  /// The action waiting for its new key, "" when none.
  const std::string& waitingFor() const { return waiting_; }
  /// Puts the stored values and the sound switch on the panel.
  void Refresh();

 private:
  void StartRebind(std::string_view action);
  void StopWaiting();
  std::string waiting_;
};
