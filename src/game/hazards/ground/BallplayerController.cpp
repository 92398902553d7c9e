/*
 * Plays the throw sound whenever the animation raises "SoundWave"; the method table maps that text
 * to the method, so the two must match.
 */
#include "game/hazards/ground/BallplayerController.h"

#include "engine/Fields.h"

void BallplayerController::SoundWave() {
  if (waveSound) waveSound->Play();
}

void BallplayerController::Describe(wl::Fields& f) { f.Ref("waveSound", waveSound); }

const wl::MethodTable& BallplayerController::methods() const {
  static const auto table =
      wl::MethodTable::Of<BallplayerController>({{"SoundWave", &BallplayerController::SoundWave}});
  return table;
}
