#pragma once
// A banana skin from a monkey's pool: hidden until the monkey leaves it; the
// character stepping on it trips (with the trip sound unless already
// tripped), and the skin goes back to the front of the pool.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerController;

class BananaSkinController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::AudioSource> tripSound;  ///< scene

  void Start() override;
  void OnCollisionEnter(const wl::Collision& c) override;
  void Describe(wl::Fields& f) override;
};
