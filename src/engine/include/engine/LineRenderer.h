#pragma once
// A polyline of constant width and colour, such as the plane's marker line.
// Switched on and off through the component's enabled flag.
#include <vector>

#include "engine/Sprite.h"

namespace wl {

class LineRenderer : public Renderer {
 public:
  /// In world space, or in the object's local space when !useWorldSpace.
  std::vector<Vec2> positions;
  bool useWorldSpace = true;
  float width = 0.1f;  ///< world units
  Color color{1, 1, 1, 1};

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Grows with points at the origin or drops points from the end.
  void SetPositionCount(int n);
  /// Ignored for an index outside 0..positionCount()-1.
  void SetPosition(int i, Vec2 p);
  Vec2 GetPosition(int i) const;
  void SetPositions(std::vector<Vec2> p) { positions = std::move(p); }
  /// The points in world space.
  std::vector<Vec2> WorldPoints() const;

  /// Fields "positions" (x0, y0, x1, y1, ...), "useWorldSpace", "width",
  /// "color", "sortingLayer", "sortingOrder".
  void Describe(Fields& f) override;
  bool WorldBounds(Graphics& g, Rect& out) const override;
  void Draw(const DrawContext& ctx) const override;
};

}  // namespace wl
