/*
 * Does the 2D arithmetic for points, angles, colours and axis-aligned rectangles on plain float
 * values that hold no shared state. Colour channels are stored as given and limited to 0..1 only
 * when read as bytes.
 */
#pragma once
// Small value types shared by every module. World units are metres; angles in
// degrees, counter-clockwise, as designers author them.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>

namespace wl {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static constexpr Vec2 Zero() { return {0, 0}; }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

/// Rotates v by deg degrees counter-clockwise.
inline Vec2 Rotate(Vec2 v, float deg) {
  // An exact zero skips the trigonometry and returns v unchanged; otherwise, (1, 0) turned by 90
  // lands near (0, 1).
  if (deg == 0) return v;
  const float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  /// "#rrggbb" or "#rrggbbaa"; nullopt for anything else.
  static std::optional<Color> FromHex(std::string_view hex);
  std::string ToHex() const;
  uint8_t R8() const { return To8(r); }
  uint8_t G8() const { return To8(g); }
  uint8_t B8() const { return To8(b); }
  uint8_t A8() const { return To8(a); }
 private:
  // Clamps before scaling so the cast cannot wrap; 0.5 gives 127.5, which rounds to 128. NaN
  // becomes 0, because fmax returns its other argument.
  static uint8_t To8(float v) { return static_cast<uint8_t>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255.f)); }
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x,y = lower-left corner in world space
  // Strict comparisons: rectangles that only share an edge do not overlap, while Contains counts
  // points on the edge as inside.
  bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// NaN fails both comparisons and comes back unchanged; lo is tested first, so callers need lo <=
// hi.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace wl
