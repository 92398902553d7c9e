#pragma once
// Line breaking for drawn text, apart from any font library so it can be
// tested with a made-up measure. Chinese breaks between any two characters
// (but never puts closing punctuation at the start of a line), latin at
// spaces, a word wider than the box between its letters, and "\n" always.
// A text that marks its word boundaries with zero-width spaces (U+200B)
// breaks only at those marks, at spaces and after punctuation, so its words
// stay whole.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/RichText.h"

namespace wl::text {

struct Segment {
  std::string text;
  Color color;
  float x = 0, width = 0;  // from the line's left edge
};

struct Line {
  std::vector<Segment> segments;
  float width = 0;
};

using Measure = std::function<float(std::string_view)>;

/// Lays the runs out into lines no wider than maxWidth (when wrap), each line
/// split into segments of one colour; runs without a colour take `base`.
std::vector<Line> Layout(const std::vector<TextRun>& runs, Color base, float maxWidth, bool wrap,
                         const Measure& measure);

/// Decodes one UTF-8 code point at s[i], advancing i; a broken byte reads as
/// itself so nothing is ever lost.
char32_t NextCodePoint(std::string_view s, size_t& i);

/// Characters that may break from their neighbours on either side.
bool IsCjk(char32_t c);

}  // namespace wl::text
