#pragma once
// A coin along the course: the character or the plane takes it for one point.
// The coin is gone in the step it is taken, so its chime and its sparkle live
// on an object beside it (the prefab's "Collected") that stays behind.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerController;

class CoinController : public wl::Component {
 public:
  wl::Handle<wl::AudioSource> coinSound;  ///< scene: on an object that outlives the coin
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  /// scene: shown where the coin was when it is taken; outlives the coin.
  wl::Handle<wl::GameObject> sparkle;

  void Start() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;

 private:
  // The character and the plane may touch the coin in the same step; the
  // removal only takes effect after it, and one coin is worth one point.
  bool collected_ = false;
};
