#pragma once
// A coin of the tutorial: the character or the plane takes it for one point.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class TutorPlayerController;

class TutorCoinController : public wl::Component {
 public:
  /// scene: on an object that outlives the coin, so the sound plays on.
  wl::Handle<wl::AudioSource> coinSound;
  wl::Handle<TutorPlayerController> tutorPlayerController;  ///< scene

  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
};
