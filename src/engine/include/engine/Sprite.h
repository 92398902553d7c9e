#pragma once
// Sprites: an SVG from assets/art drawn at the object's transform. The size
// is the art's natural size (100 px per world unit) times the scale; the art's
// centre sits on the object's position and turns with its rotation.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RenderDevice.h"
#include "engine/SpriteName.h"

namespace wl {

class Camera;
class Graphics;

/// What a renderer draws with: the device, the camera being drawn and the
/// view rectangle that camera maps to.
struct DrawContext {
  Graphics& graphics;
  RenderDevice& device;
  const Camera& camera;
  PixelRect view;
};

/// The base of everything a camera draws. Renderers sort by sorting layer,
/// then sorting order, then the order in which they first became active.
class Renderer : public Component {
 public:
  std::string sortingLayer = "Default";  ///< "Background", "Default", "Foreground", "UI"
  int sortingOrder = 0;

  /// Registers with the graphics subsystem; a subclass that overrides Awake
  /// must call this.
  void Awake() override;

  /// World bounds of what it would draw now; false when it draws nothing.
  virtual bool WorldBounds(Graphics& g, Rect& out) const = 0;
  virtual void Draw(const DrawContext& ctx) const = 0;
};

class SpriteRenderer : public Renderer {
 public:
  SpriteName sprite;            ///< art path, e.g. "plane/plane.svg"; empty draws nothing
  bool flipX = false, flipY = false;
  Color color{1, 1, 1, 1};
  /// World size of the unscaled sprite; {0,0} = the art's natural size.
  Vec2 size{0, 0};
  /// Whether any camera saw it at the last visibility check (every fixed step);
  /// kept only on objects with an OnBecameInvisible listener.
  bool isVisible = false;

  void SetSprite(std::string s) { sprite = std::move(s); }
  void Describe(Fields& f) override;

  /// World size as drawn: the art's size (or `size`) times the absolute lossy scale.
  Vec2 WorldSize(Graphics& g) const;
  bool WorldBounds(Graphics& g, Rect& out) const override;
  void Draw(const DrawContext& ctx) const override;

 private:
  // The visibility check asks every step; most sprites neither move nor
  // change art between steps, so their answers are kept until they do.
  Vec2 ArtSize(Graphics& g) const;
  [[gnu::noinline]] Rect FreshBounds(Graphics& g, uint64_t pose, uint64_t chain) const;
  mutable std::string artName_;
  mutable uint64_t artEpoch_ = 0;
  mutable Vec2 artSize_{};
  mutable bool artKnown_ = false;
  mutable bool boundsKnown_ = false;
  mutable uint64_t boundsPose_ = 0, boundsChain_ = 0;
  mutable Vec2 boundsSizeField_{};
  mutable Rect bounds_{};
  mutable bool turnKnown_ = false;
  mutable float turnDeg_ = 0, turnCos_ = 1, turnSin_ = 0;
};

}  // namespace wl
