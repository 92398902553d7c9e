#pragma once
// A swarm of insects as a whole: asleep until the character comes within ten
// units, then it drifts against the course at a tenth of a unit each step,
// humming, and is gone once the character is twenty units past it. Its
// insects (SwarmController) are its children and drift with it.
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class SwarmsController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  /// The character's transform is reached through this object.
  wl::Handle<wl::GameObject> playerTransform;
  /// The swarm's own transform is this component's.
  wl::Handle<wl::GameObject> swarmsTransform;
  wl::Handle<wl::AudioSource> swarmsSound;  ///< scene: looped while it drifts
  /// Woken: the swarm drifts.
  bool alive = false;

  static constexpr float kBehind = -20;
  static constexpr float kWake = 10;
  /// Per step, not per second: the drift's speed follows the step length.
  static constexpr float kDriftPerStep = -0.1f;

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;

 private:
  void CheckPlayerInRange();
};
