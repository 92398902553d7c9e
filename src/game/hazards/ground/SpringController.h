#pragma once
// A spring on the ground. A character that comes down squarely on top of it
// is bounced up: for every contact point whose normal points straight down
// into the spring, the force (0, 1300) over one step, the pressed look, the
// boing, and the resting look back one second later.
#include <string>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"

class SpringController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  std::string upspring;  ///< scene: the pressed-and-released look
  std::string spring;    ///< scene: the resting look
  wl::Handle<wl::AudioSource> upspringSound;  ///< scene

  static constexpr float kForceY = 1300;
  static constexpr float kResetSeconds = 1;

  void Start() override;
  void OnCollisionEnter(const wl::Collision& c) override;
  void Describe(wl::Fields& f) override;

 private:
  /// Back to the resting look after a second.
  void ResetSpring();

  wl::Handle<wl::Body> playerBody_;
  wl::Handle<wl::SpriteRenderer> spriteRenderer_;
};
