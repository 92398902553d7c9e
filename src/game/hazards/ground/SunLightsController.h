#pragma once
// The sun: once the character has walked past it, its three light spots
// come out and jump about near the character. When all three have run out,
// the sun goes too.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

class SunLightsController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> light1, light2, light3;  ///< scene: hidden children
  wl::Handle<wl::GameObject> player;
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<wl::GameObject> sunLightsTransform;
  bool startLighting = false;
  /// Lights still running; each lowers it as it ends.
  int32_t lightingLight = 3;

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;

 private:
  void CheckPlayerInRange();
};
