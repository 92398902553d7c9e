/*
 * Converts between float colour channels and #rrggbb or #rrggbbaa text; an opaque colour is
 * written in the short form, which reads back as alpha 255.
 */
#include "engine/Math.h"

#include <cstdio>

namespace wl {

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
  unsigned v[4] = {0, 0, 0, 255};
  // The '#' is skipped by k starting at 1: "#ff8000" runs i = 0, 2, 4, and the middle pair gives 8
  // * 16 + 0 = 128.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    unsigned byte = 0;
    for (size_t k = 1; k <= 2; ++k) {
      const char c = hex[i + k];
      unsigned d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return std::nullopt;
      byte = byte * 16 + d;
    }
    v[i / 2] = byte;
  }
  return Color{v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
}

std::string Color::ToHex() const {
  char buf[12];
  if (A8() == 255) std::snprintf(buf, sizeof buf, "#%02x%02x%02x", R8(), G8(), B8());
  else std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", R8(), G8(), B8(), A8());
  return buf;
}

}  // namespace wl
