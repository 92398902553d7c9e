#pragma once
// Shapes that byte mutation alone seldom reaches: documents nested tens of
// thousands of levels deep, or fanned out to a hundred thousand members. An
// input that starts with the byte 0xD7 is read as a shape,
//
//   0xD7, depth (2 bytes, times 16), width (2 bytes, times 2), kind, core...
//
// and the rest of the input is the core the shape is built around. Any other
// input is used as it is.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

struct Shape {
  bool shaped = false;
  size_t depth = 0;  ///< up to about a million
  size_t width = 0;  ///< up to about 130,000
  uint8_t kind = 0;
  std::string core;  ///< the rest of the input (all of it when not shaped)
};

inline Shape ReadShape(const uint8_t* data, size_t size) {
  Shape s;
  if (size >= 6 && data[0] == 0xD7) {
    s.shaped = true;
    s.depth = ((size_t{data[1]} << 8) | data[2]) * 16;
    s.width = ((size_t{data[3]} << 8) | data[4]) * 2;
    s.kind = data[5];
    s.core.assign(reinterpret_cast<const char*>(data + 6), size - 6);
  } else {
    s.core.assign(reinterpret_cast<const char*>(data), size);
  }
  return s;
}

/// `inner` inside `depth` lists or objects (kind picks which), closed or,
/// when `cut`, left open as a file cut short would be.
inline std::string Nest(const std::string& inner, size_t depth, uint8_t kind, bool cut = false) {
  const bool objects = kind & 1;
  std::string s;
  s.reserve(inner.size() + depth * (objects ? 6 : 2));
  for (size_t i = 0; i < depth; ++i) s += objects ? "{\"a\":" : "[";
  s += inner.empty() ? "1" : inner;
  if (!cut)
    for (size_t i = 0; i < depth; ++i) s += objects ? '}' : ']';
  return s;
}

}  // namespace fuzz
