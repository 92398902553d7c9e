#pragma once
// The shoe the angry girl throws in the evil ending. It shows the character
// dead (no death is counted, no rebirth offered) and then the almost-win panel.
#include <string_view>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class ShoeContorller : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<wl::Animator> playerAnimator;
  wl::Handle<wl::GameObject> almostWin;  ///< scene; inactive until shown
  wl::Handle<wl::AudioSource> deadSound;  ///< scene
  wl::Handle<wl::AudioSource> hitSound;   ///< scene

  /// Seconds from the hit to the almost-win panel.
  static constexpr float kPanelDelay = 2.0f;

  void Start() override;
  void OnCollisionEnter(const wl::Collision& c) override;
  void Describe(wl::Fields& f) override;
};
