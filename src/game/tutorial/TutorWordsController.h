#pragma once
// The tutorial's script: twenty numbered lines shown in the words panel. Most
// lines advance on a click of the panel; six wait for the player to do what
// the line asks (the tutorial actors and the start line set the number and
// run the row). The script unlocks the tutorial character's controls step by
// step, releases the plane, and on the last line awards "ApeManCard".
#include <cstdint>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/UI.h"

class TutorPlayerController;
class TutorPlaneController;

class TutorWordsController : public wl::Component {
 public:
  wl::Handle<wl::Text> wordsText;
  wl::Handle<wl::GameObject> nextSign;
  int32_t wordsNumber = 0;
  wl::Handle<TutorPlayerController> tutorPlayerController;  ///< scene
  wl::Handle<TutorPlaneController> tutorPlaneController;    ///< scene
  wl::Handle<wl::AudioSource> nextWordsSound;               ///< scene

  /// The greeting every visit starts with.
  static constexpr const char* kGreeting = "您好!我叫做绿帽君，欢迎来到《云端飞羽》的新手教学。";

  /// Runs the row of the current line; a click whose guard fails does nothing.
  void OnWordsClick();
  void OnBackButtonClick();

  void Start() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
