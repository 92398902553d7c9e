/*
 * Works out how large a sprite is in the world, the upright box that encloses it, and the image
 * draw call that paints it. WorldSize feeds both the bounds and Draw, so the two agree on size.
 * The const methods keep art size, turn and bounds in member caches, each stored with the values
 * it was computed from and rebuilt when one differs.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/Graphics.h"
#include "engine/Sprite.h"
#include "core/Hierarchy.h"

namespace wl {

namespace {
// Art names are short; compared in words here, with no call to memcmp, as
// every sprite's is on every visibility check.
bool SameName(const std::string& a, const std::string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n < 8) {
    for (size_t i = 0; i < n; ++i)
      if (p[i] != q[i]) return false;
    return true;
  }
  // From 8 characters up, the tail is compared as the last 8 bytes, overlapping what the loop did:
  // for 11 characters the loop covers bytes 0 to 7 and the tail 3 to 10. Shorter names must leave
  // earlier, as n - 8 would wrap.
  uint64_t x, y;
  for (size_t i = 0; i + 8 <= n; i += 8) {
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    if (x != y) return false;
  }
  std::memcpy(&x, p + n - 8, 8);
  std::memcpy(&y, q + n - 8, 8);
  return x == y;
}
}  // namespace

void Renderer::Awake() { engine().Get<Graphics>().Register(*this); }

void SpriteRenderer::Describe(Fields& f) {
  f.String("sprite", sprite);
  f.Bool("flipX", flipX);
  f.Bool("flipY", flipY);
  f.Colour("color", color);
  f.String("sortingLayer", sortingLayer);
  f.Int("sortingOrder", sortingOrder);
  f.Vector("size", size);
}

Vec2 SpriteRenderer::ArtSize(Graphics& g) const {
  // Read before the size is fetched, so if the epoch moves during the fetch the next call asks
  // again.
  const uint64_t epoch = g.artEpoch();
  if (!artKnown_ || epoch != artEpoch_ || !SameName(artName_, sprite)) {
    artSize_ = g.ImageSize(sprite);
    artName_ = sprite;
    artEpoch_ = epoch;
    artKnown_ = true;
  }
  return artSize_;
}

Vec2 SpriteRenderer::WorldSize(Graphics& g) const {
  Vec2 s = size;
  // Only a size of zero on both axes falls back to the art: 200 by 50 pixels gives 2 by 0.5 units.
  if (s.x == 0 && s.y == 0) {
    const Vec2 px = ArtSize(g);
    // Art that cannot be read still takes room, so its placeholder shows.
    s = px.x > 0 && px.y > 0 ? px / 100.f : Vec2{1, 1};
  }
  const Vec2 scale = transform().lossyScale();
  return {s.x * std::fabs(scale.x), s.y * std::fabs(scale.y)};
}

bool SpriteRenderer::WorldBounds(Graphics& g, Rect& out) const {
  if (sprite.empty()) return false;
  const Transform& t = transform();
  const uint64_t pose = t.poseVersion();
  const uint64_t chain = detail::hierarchyEpoch;
  const bool ownSize = size.x != 0 || size.y != 0;
  // The art matters only when the size comes from it, so a sprite with its own size skips the
  // epoch and name checks.
  if (boundsKnown_ && pose == boundsPose_ && chain == boundsChain_ && size.x == boundsSizeField_.x &&
      size.y == boundsSizeField_.y &&
      (ownSize || (artKnown_ && g.knownArtEpoch() == artEpoch_ && SameName(artName_, sprite)))) {
    out = bounds_;
    return true;
  }
  out = FreshBounds(g, pose, chain);
  return true;
}

Rect SpriteRenderer::FreshBounds(Graphics& g, uint64_t pose, uint64_t chain) const {
  const Transform& t = transform();
  const Vec2 s = WorldSize(g);
  const Vec2 c = t.position();
  // A sprite carried by a moving parent changes place every step but seldom
  // its turn: the sines of the last turn are kept.
  const float rot = t.rotation();
  // Compared by bits, so even a NaN angle matches itself and is not recomputed.
  if (!turnKnown_ || std::memcmp(&rot, &turnDeg_, sizeof rot) != 0) {
    const float rad = rot * kDegToRad;
    turnCos_ = std::fabs(std::cos(rad));
    turnSin_ = std::fabs(std::sin(rad));
    turnDeg_ = rot;
    turnKnown_ = true;
  }
  const float ca = turnCos_, sa = turnSin_;
  // Half extents of the turned box: 4 by 2 at 90 degrees gives hx 1 and hy 2.
  const float hx = (ca * s.x + sa * s.y) / 2, hy = (sa * s.x + ca * s.y) / 2;
  bounds_ = {c.x - hx, c.y - hy, 2 * hx, 2 * hy};
  boundsKnown_ = true;
  boundsPose_ = pose;
  boundsChain_ = chain;
  boundsSizeField_ = size;
  return bounds_;
}

void SpriteRenderer::Draw(const DrawContext& ctx) const {
  if (sprite.empty()) return;
  const Vec2 s = WorldSize(ctx.graphics);
  const Vec2 c = ctx.camera.WorldToPixel(transform().position(), ctx.view);
  // Pixels per world unit: a view 800 wide with a half width of 5 gives 80.
  const float sx = ctx.view.w / (2 * ctx.camera.halfWidth()), sy = ctx.view.h / (2 * ctx.camera.halfHeight());
  const Vec2 scale = transform().lossyScale();
  ImageDraw d;
  d.image = sprite;
  d.dst = {c.x - s.x * sx / 2, c.y - s.y * sy / 2, s.x * sx, s.y * sy};
  d.rotationDeg = transform().rotation();
  // WorldSize drops the scale's sign, so mirroring is restored here; a flip and a negative scale
  // cancel out.
  d.flipX = flipX != (scale.x < 0);
  d.flipY = flipY != (scale.y < 0);
  d.tint = color;
  ctx.device.DrawImage(d);
}

}  // namespace wl
