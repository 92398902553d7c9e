#pragma once
// The level's countdown: "3", "2", "1", then the go signal that releases the
// character and the plane together and enables the controls and the pause
// button; the text removes itself a second later.
#include <cstdint>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/UI.h"

class DidNotPlayButtonController;
class PlaneController;
class PlayerController;

class StartTimer : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::GameObject> plane;  ///< scene
  wl::Handle<PlaneController> planeController;
  wl::Handle<wl::Button> didNotPlayButton;  ///< scene: the pause button
  wl::Handle<DidNotPlayButtonController> didNotPlayButtonController;
  wl::Handle<wl::AudioSource> countSound;  ///< scene: with each number
  wl::Handle<wl::AudioSource> goSound;     ///< scene: with the go signal
  /// What comes next: 3, 2, 1, then 0 (go), then -1 (remove).
  int32_t currentNumber = 3;
  /// Seconds until the next change.
  float countDown = 0.5f;
  wl::Handle<wl::Text> startTimerText;
  wl::Handle<wl::Shadow> startTimerTextShadow;

  /// Seconds between the numbers and from "1" to the go signal.
  static constexpr float kNumberInterval = 0.67f;
  /// Seconds the go text stays.
  static constexpr float kGoShown = 1.0f;

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
};
