#include <cmath>
#include <cstring>

#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/Graphics.h"
#include "engine/Sprite.h"
#include "core/Hierarchy.h"

namespace wl {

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
  const uint64_t epoch = g.artEpoch();
  if (!artKnown_ || epoch != artEpoch_ || artName_ != sprite) {
    artSize_ = g.ImageSize(sprite);
    artName_ = sprite;
    artEpoch_ = epoch;
    artKnown_ = true;
  }
  return artSize_;
}

Vec2 SpriteRenderer::WorldSize(Graphics& g) const {
  Vec2 s = size;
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
  if (boundsKnown_ && pose == boundsPose_ && chain == boundsChain_ && size.x == boundsSizeField_.x &&
      size.y == boundsSizeField_.y &&
      (ownSize || (artKnown_ && artName_ == sprite && g.knownArtEpoch() == artEpoch_))) {
    out = bounds_;
    return true;
  }
  const Vec2 s = WorldSize(g);
  const Vec2 c = t.position();
  // A sprite carried by a moving parent changes place every step but seldom
  // its turn: the sines of the last turn are kept.
  const float rot = t.rotation();
  if (!turnKnown_ || std::memcmp(&rot, &turnDeg_, sizeof rot) != 0) {
    const float rad = rot * kDegToRad;
    turnCos_ = std::fabs(std::cos(rad));
    turnSin_ = std::fabs(std::sin(rad));
    turnDeg_ = rot;
    turnKnown_ = true;
  }
  const float ca = turnCos_, sa = turnSin_;
  const float hx = (ca * s.x + sa * s.y) / 2, hy = (sa * s.x + ca * s.y) / 2;
  out = {c.x - hx, c.y - hy, 2 * hx, 2 * hy};
  bounds_ = out;
  boundsKnown_ = true;
  boundsPose_ = pose;
  boundsChain_ = chain;
  boundsSizeField_ = size;
  return true;
}

void SpriteRenderer::Draw(const DrawContext& ctx) const {
  if (sprite.empty()) return;
  const Vec2 s = WorldSize(ctx.graphics);
  const Vec2 c = ctx.camera.WorldToPixel(transform().position(), ctx.view);
  const float sx = ctx.view.w / (2 * ctx.camera.halfWidth()), sy = ctx.view.h / (2 * ctx.camera.halfHeight());
  const Vec2 scale = transform().lossyScale();
  ImageDraw d;
  d.image = sprite;
  d.dst = {c.x - s.x * sx / 2, c.y - s.y * sy / 2, s.x * sx, s.y * sy};
  d.rotationDeg = transform().rotation();
  d.flipX = flipX != (scale.x < 0);
  d.flipY = flipY != (scale.y < 0);
  d.tint = color;
  ctx.device.DrawImage(d);
}

}  // namespace wl
