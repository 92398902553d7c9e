#include "engine/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/ContentError.h"
#include "engine/Fields.h"
#include "engine/Graphics.h"
#include "ui/Alignment.h"

namespace wl {

namespace {
constexpr int kStepsPerOctave = 8;
// Past this the glyphs are scaled up rather than rendered larger: a text
// brought close to the camera costs no more memory than a big headline.
constexpr float kMaxRasterPx = 512;
constexpr float kMaxBoxPx = 1e6f;
constexpr float kMaxShownPx = 16384;
}  // namespace

void WorldText::Describe(Fields& f) {
  f.String("text", text);
  f.Float("fontSize", fontSize);
  if (!(fontSize >= 0)) throw ContentError("WorldText.fontSize: expected a size of 0 or more world units");
  f.Colour("color", color);
  f.Vector("size", size);
  if (!(size.x >= 0 && size.y >= 0)) throw ContentError("WorldText.size: expected a box of 0 or more world units");
  f.String("alignment", alignment);
  if (!ui::ParseAlignment(alignment))
    throw ContentError("WorldText.alignment: unknown alignment \"" + alignment +
                           "\"; expected UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
                           "MiddleRight, LowerLeft, LowerCenter or LowerRight");
  f.Bool("wrap", wrap);
  f.Bool("bold", bold);
  f.String("sortingLayer", sortingLayer);
  f.Int("sortingOrder", sortingOrder);
}

WorldText::Sizes WorldText::PixelSizes(float pixelsPerUnit) const {
  const Vec2 scale = transform().lossyScale();
  // A squashed object keeps its text upright and inside the narrower side.
  const float s = std::min(std::fabs(scale.x), std::fabs(scale.y));
  const float nominal = fontSize * pixelsPerUnit;
  const float shown = nominal * s;
  // Below a pixel nothing reads, nor above many screens' height; the
  // comparison also turns away NaN.
  if (!(shown >= 1 && shown <= kMaxShownPx)) return {};
  // The steps are counted from the unscaled size, so a text at rest is
  // rendered exactly at its size and only an animating scale is stepped.
  // Rounding up makes the in-between sizes shrink a sharper raster.
  const float step = std::ceil(std::log2(s) * kStepsPerOctave - 1e-2f);
  float raster = std::round(nominal * std::exp2(step / kStepsPerOctave));
  raster = std::clamp(raster, 1.f, kMaxRasterPx);
  return {shown, raster};
}

bool WorldText::WorldBounds(Graphics&, Rect& out) const {
  if (text.empty() || fontSize <= 0) return false;
  const Vec2 scale = transform().lossyScale();
  const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
  if (!(w > 0 && h > 0)) return false;
  const Vec2 c = transform().position();
  const float rad = transform().rotation() * kDegToRad;
  const float ca = std::fabs(std::cos(rad)), sa = std::fabs(std::sin(rad));
  const float hx = (ca * w + sa * h) / 2, hy = (sa * w + ca * h) / 2;
  out = {c.x - hx, c.y - hy, 2 * hx, 2 * hy};
  return true;
}

void WorldText::Draw(const DrawContext& ctx) const {
  if (text.empty()) return;
  const float ppu = ctx.camera.PixelsPerUnit(ctx.view);
  const Sizes px = PixelSizes(ppu);
  if (px.shown <= 0) return;
  const Vec2 scale = transform().lossyScale();
  // A box far wider than any screen lays out as one; kept finite for the layout.
  const float w = std::min(size.x * ppu * std::fabs(scale.x), kMaxBoxPx);
  const float h = std::min(size.y * ppu * std::fabs(scale.y), kMaxBoxPx);
  const Vec2 c = ctx.camera.WorldToPixel(transform().position(), ctx.view);
  const auto align = ui::ParseAlignment(alignment).value_or(std::make_pair(1, 1));
  TextDraw t;
  t.text = text;
  t.box = {c.x - w / 2, c.y - h / 2, w, h};
  t.pixelSize = px.shown;
  // At rest the raster is the shown size to the pixel: copied as it is, as
  // crisp as screen text, rather than stretched by a fraction of a pixel.
  t.rasterSize = px.raster == std::round(px.shown) ? 0 : px.raster;
  t.color = color;
  t.alignX = align.first;
  t.alignY = align.second;
  t.wrap = wrap;
  t.bold = bold;
  t.rotationDeg = transform().rotation();
  ctx.device.DrawText(t);
}

}  // namespace wl
