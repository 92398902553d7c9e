#pragma once
// A stick lying across the course: walking into it trips the character, and
// every touch makes the stumbling sound, tripped already or not.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerController;

class StickController : public wl::Component {
 public:
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::AudioSource> tripSound;  ///< scene

  void Start() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
};
