/*
 * Holds a list of points and draws them as one connected line. Points are local to the object
 * unless useWorldSpace is set; WorldPoints settles that for both WorldBounds and Draw, so culling
 * and drawing agree. Fewer than two points make no line.
 */
#include "engine/LineRenderer.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/Graphics.h"

namespace wl {

// A negative count is taken as 0. Shrinking drops points from the end.
void LineRenderer::SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int i, Vec2 p) {
  if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}

Vec2 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vec2{};
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return positions;
  std::vector<Vec2> out;
  out.reserve(positions.size());
  for (Vec2 p : positions) out.push_back(transform().TransformPoint(p));
  return out;
}

void LineRenderer::Describe(Fields& f) {
  // Points pass through Fields as one flat list: (1,2), (3,4) becomes 1, 2, 3, 4.
  std::vector<float> flat;
  for (Vec2 p : positions) {
    flat.push_back(p.x);
    flat.push_back(p.y);
  }
  f.FloatList("positions", flat);
  positions.clear();
  // A leftover odd number at the end has no partner and is ignored.
  for (size_t i = 0; i + 1 < flat.size(); i += 2) positions.push_back({flat[i], flat[i + 1]});
  f.Bool("useWorldSpace", useWorldSpace);
  f.Float("width", width);
  f.Colour("color", color);
  f.String("sortingLayer", sortingLayer);
  f.Int("sortingOrder", sortingOrder);
}

bool LineRenderer::WorldBounds(Graphics&, Rect& out) const {
  if (positions.size() < 2) return false;
  const std::vector<Vec2> pts = WorldPoints();
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (Vec2 p : pts) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  const float h = width / 2;
  // Half the width is added on every side: points from x 0 to 10 with width 2 span -1 to 11.
  out = {x0 - h, y0 - h, x1 - x0 + width, y1 - y0 + width};
  return true;
}

void LineRenderer::Draw(const DrawContext& ctx) const {
  if (positions.size() < 2) return;
  std::vector<Vec2> px;
  px.reserve(positions.size());
  for (Vec2 p : WorldPoints()) px.push_back(ctx.camera.WorldToPixel(p, ctx.view));
  // The width is in world units, so 0.5 at 72 pixels per unit is drawn 36 pixels wide.
  ctx.device.DrawPolyline(px, width * ctx.camera.PixelsPerUnit(ctx.view), color);
}

}  // namespace wl
