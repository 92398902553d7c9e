#pragma once
// A small particle effect: sprites (or squares) thrown out from the object's
// position, falling under their own gravity and fading over their life. It
// restarts each time its object is activated, and it runs in fixed steps from
// its own seeded random stream, so it never shifts the game's draws and a run
// repeats exactly.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Sprite.h"

namespace wl {

class ParticleEffect : public Renderer {
 public:
  std::string sprite;       ///< art path; empty draws squares of `color`
  float rate = 20;          ///< particles per second while emitting
  int burst = 0;            ///< particles thrown out at once on (re)start
  float duration = 1;       ///< seconds of emission after a start; <= 0 emits until stopped
  float lifetime = 1;       ///< seconds
  float speedMin = 1, speedMax = 2;  ///< world units per second
  float direction = 90;     ///< degrees, counter-clockwise from +x
  float spread = 360;       ///< width of the emission cone in degrees
  float size = 0.2f;        ///< world size at birth
  float endSize = 0.2f;     ///< world size at death
  Vec2 gravity{0, 0};       ///< world units per second squared
  Color color{1, 1, 1, 1};
  bool fadeOut = true;      ///< alpha falls to 0 over each particle's life
  int maxParticles = 256;
  int seed = 1;

  struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1;
  };

  /// Clears every particle and starts emitting again (called on activation).
  void Play();
  /// Stops emitting; live particles run out their life.
  void Stop() { emitting_ = false; }
  bool emitting() const { return emitting_; }
  /// Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override { Play(); }
  void OnDisable() override;
  void FixedUpdate() override;
  /// Fields "sprite", "rate", "burst", "duration", "lifetime", "speedMin",
  /// "speedMax", "direction", "spread", "size", "endSize", "gravity", "color",
  /// "fadeOut", "maxParticles", "seed", "sortingLayer", "sortingOrder".
  void Describe(Fields& f) override;
  bool WorldBounds(Graphics& g, Rect& out) const override;
  void Draw(const DrawContext& ctx) const override;

  /// Advances the effect by dt seconds (FixedUpdate does this each step).
  void Advance(float dt);

 private:
  void Emit(int n);
  Random random_{1};
  bool seeded_ = false;
  std::vector<Particle> particles_;
  bool emitting_ = false;
  double elapsed_ = 0;
  int64_t emitted_ = 0;  // by rate since the start, the burst aside
};

}  // namespace wl
