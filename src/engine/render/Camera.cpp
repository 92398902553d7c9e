/*
 * Converts between world units and the pixels of a view rectangle, and passes the camera's
 * settings through Fields. World y grows upwards and pixel y downwards, so both conversions
 * measure y from the top edge. They share the same clamped half extents, which lets one undo the
 * other.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/ContentError.h"
#include "engine/Fields.h"
#include "engine/Graphics.h"

namespace wl {

void Camera::Awake() { engine().Get<Graphics>().Register(*this); }

void Camera::Describe(Fields& f) {
  f.Float("orthographicSize", orthographicSize);
  f.Colour("backgroundColor", backgroundColor);
  // The mode passes through Fields as text and is parsed back from whatever the string then holds.
  // An unknown word throws before cullingMask and depth are handled.
  std::string mode = clearMode == ClearMode::Solid ? "solid" : "none";
  f.String("clearMode", mode);
  if (mode == "solid") clearMode = ClearMode::Solid;
  else if (mode == "none") clearMode = ClearMode::None;
  else throw ContentError("", "clearMode", "expected \"solid\" or \"none\", got \"" + mode + "\"");
  f.Mask("cullingMask", cullingMask);
  f.Float("depth", depth);
}

Rect Camera::ViewRect() const {
  const Vec2 c = position();
  return {c.x - halfWidth(), c.y - halfHeight(), 2 * halfWidth(), 2 * halfHeight()};
}

namespace {
// A camera of size 0 would divide by zero; it sees a sliver instead.
float SafeHalf(float h) { return std::max(h, 1e-6f); }
}  // namespace

// A view 720 pixels high and a half height of 5 give 72 pixels per unit.
float Camera::PixelsPerUnit(const PixelRect& view) const { return view.h / (2 * SafeHalf(halfHeight())); }

Vec2 Camera::WorldToPixel(Vec2 world, const PixelRect& view) const {
  const Vec2 c = position();
  const float hw = SafeHalf(halfWidth()), hh = SafeHalf(halfHeight());
  return {view.x + (world.x - (c.x - hw)) * view.w / (2 * hw), view.y + ((c.y + hh) - world.y) * view.h / (2 * hh)};
}

Vec2 Camera::PixelToWorld(Vec2 pixel, const PixelRect& view) const {
  const Vec2 c = position();
  const float hw = SafeHalf(halfWidth()), hh = SafeHalf(halfHeight());
  // An empty view, such as LetterboxView returns for a zero-sized output, must not divide by zero.
  const float vw = std::max(view.w, 1e-6f), vh = std::max(view.h, 1e-6f);
  return {c.x - hw + (pixel.x - view.x) * 2 * hw / vw, c.y + hh - (pixel.y - view.y) * 2 * hh / vh};
}

}  // namespace wl
