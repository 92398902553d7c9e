#pragma once
// How the drawing types read in test output, instead of gtest's raw bytes.
// Internal linkage in namespace wl, where gtest's lookup finds them.
#include <ostream>
#include <string>

#include "engine/Math.h"
#include "engine/RenderDevice.h"
#include "engine/RichText.h"

namespace wl {

[[maybe_unused]] static void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }

[[maybe_unused]] static void PrintTo(const Color& c, std::ostream* os) { *os << c.ToHex(); }

[[maybe_unused]] static void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "{x " << r.x << ", y " << r.y << ", " << r.w << " x " << r.h << "}";
}

[[maybe_unused]] static void PrintTo(const TextRun& r, std::ostream* os) {
  *os << "\"" << r.text << "\" in " << (r.color ? r.color->ToHex() : std::string("the text's colour"));
}

}  // namespace wl
