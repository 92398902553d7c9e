/*
 * Simulates short-lived particles in world space and draws each as an image or a plain square.
 * Play restarts the effect and fires the burst; each FixedUpdate then moves and expires the living
 * particles before emitting those now due. Reaching the duration only stops emission and lets
 * living particles finish, whereas OnDisable removes them at once.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Graphics.h"

namespace wl {

void ParticleEffect::Play() {
  // Seeded on the first Play only: a later Play carries on the random sequence and so differs from
  // the first.
  if (!seeded_) {
    random_.Seed(static_cast<uint64_t>(seed));
    seeded_ = true;
  }
  particles_.clear();
  emitting_ = true;
  elapsed_ = 0;
  emitted_ = 0;
  Emit(burst);
}

void ParticleEffect::OnDisable() {
  particles_.clear();
  emitting_ = false;
}

void ParticleEffect::FixedUpdate() { Advance(engine().time().fixedDeltaTime); }

void ParticleEffect::Emit(int n) {
  // Particles keep world positions, so those already emitted stay behind when the object moves.
  const Vec2 origin = transform().position();
  // Particles over the limit are dropped, not postponed, since Advance has already counted them as
  // emitted.
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // The spread is centred on the direction: 90 with a spread of 30 gives angles from 75 to 105.
    const float angle = direction + random_.Range(-spread / 2, spread / 2);
    const float speed = random_.Range(speedMin, speedMax);
    Particle p;
    p.position = origin;
    p.velocity = Rotate({speed, 0}, angle);
    // The floor keeps the division by life in Draw away from zero.
    p.life = std::max(lifetime, 1e-3f);
    particles_.push_back(p);
  }
}

void ParticleEffect::Advance(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity already acts on the movement of this step;
    // swapping the two would alter every path.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expiring before emitting frees room under maxParticles for this step's new particles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting_) return;
  elapsed_ += dt;
  // Counted from the start rather than accumulated, so rounding never loses
  // or adds a particle; the small slack absorbs the sum of float steps.
  const double due = std::floor(elapsed_ * std::max(0.f, rate) + 1e-4);
  // At rate 10 and steps of 0.02, the fifth step reaches 0.1 and one particle is due; the sixth
  // still has one due, so n is 0. If the rate is lowered during play n can be negative: Emit then
  // adds nothing and emitted_ falls back to match.
  const int n = static_cast<int>(due - static_cast<double>(emitted_));
  emitted_ += n;
  Emit(n);
  // Checked after Emit, so the final step still emits its share. A duration of 0 or less never
  // ends emission.
  if (duration > 0 && elapsed_ + 1e-5 >= duration) emitting_ = false;
}

void ParticleEffect::Describe(Fields& f) {
  f.String("sprite", sprite);
  f.Float("rate", rate);
  f.Int("burst", burst);
  f.Float("duration", duration);
  f.Float("lifetime", lifetime);
  f.Float("speedMin", speedMin);
  f.Float("speedMax", speedMax);
  f.Float("direction", direction);
  f.Float("spread", spread);
  f.Float("size", size);
  f.Float("endSize", endSize);
  f.Vector("gravity", gravity);
  f.Colour("color", color);
  f.Bool("fadeOut", fadeOut);
  f.Int("maxParticles", maxParticles);
  f.Int("seed", seed);
  f.String("sortingLayer", sortingLayer);
  f.Int("sortingOrder", sortingOrder);
}

bool ParticleEffect::WorldBounds(Graphics&, Rect& out) const {
  if (particles_.empty()) return false;
  // The larger of the two sizes covers a particle at any age, so the bounds may be generous but
  // not too small.
  const float h = std::max(size, endSize) / 2;
  float x0 = particles_[0].position.x, x1 = x0, y0 = particles_[0].position.y, y1 = y0;
  for (const Particle& p : particles_) {
    x0 = std::min(x0, p.position.x); x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y); y1 = std::max(y1, p.position.y);
  }
  out = {x0 - h, y0 - h, x1 - x0 + 2 * h, y1 - y0 + 2 * h};
  return true;
}

void ParticleEffect::Draw(const DrawContext& ctx) const {
  const float ppu = ctx.camera.PixelsPerUnit(ctx.view);
  for (const Particle& p : particles_) {
    // The share of life used up: with size 1 and endSize 3, a particle halfway through is drawn at
    // size 2, and fadeOut halves its alpha.
    const float t = std::clamp(p.age / p.life, 0.f, 1.f);
    const float s = (size + (endSize - size) * t) * ppu;
    Color c = color;
    if (fadeOut) c.a *= 1 - t;
    const Vec2 centre = ctx.camera.WorldToPixel(p.position, ctx.view);
    const PixelRect dst{centre.x - s / 2, centre.y - s / 2, s, s};
    if (sprite.empty()) {
      ctx.device.FillRect(dst, c);
    } else {
      ImageDraw d;
      d.image = sprite;
      d.dst = dst;
      d.tint = c;
      ctx.device.DrawImage(d);
    }
  }
}

}  // namespace wl
