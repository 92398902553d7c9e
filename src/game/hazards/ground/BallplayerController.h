#pragma once
// A child playing with a ball by the course. It does nothing to anyone; its
// animation makes the whoosh of each throw.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class BallplayerController : public wl::Component {
 public:
  wl::Handle<wl::AudioSource> waveSound;  ///< scene

  /// Animation event: a throw.
  void SoundWave();

  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
