#pragma once
// The start screen's main menu: start (level choice), tutorial, about page,
// sound switch and an exit button that wants a second press within two
// seconds (on the Oppo build it hands over to the channel's exit dialog).
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/UI.h"

class MainCanvasController : public wl::Component {
 public:
  std::string soundOpenedImage;  ///< scene: the sound button's art while sound is on
  std::string soundClosedImage;  ///< scene: ... while sound is off
  wl::Handle<wl::Button> soundButton;            ///< scene
  wl::Handle<wl::GameObject> aboutCanvas;        ///< scene
  wl::Handle<wl::GameObject> levelSelectCanvas;  ///< scene
  wl::Handle<wl::GameObject> particles;          ///< scene: hidden whenever the menu shows
  wl::Handle<wl::GameObject> exitMessage;        ///< scene: "press again to exit"
  bool exitMessageIsShowing = false;

  /// How long the exit message waits for the second press, game seconds.
  static constexpr float kExitMessageSeconds = 2;

  void OnEnable() override;
  void Start() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

  void CheckSound();
  void OnSoundButtonClick();
  void OnTutorButtonClick();
  void OnAboutButtonClick();
  void OnStartButtonClick();
  void OnExitButtonClick();
  /// Takes the exit message down again after kExitMessageSeconds.
  void DisappearExitMessage();
};
