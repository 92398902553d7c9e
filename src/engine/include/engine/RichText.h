#pragma once
// The colour tags texts may carry: <color=#rrggbb>...</color> and
// <color="#rrggbb">...</color> (eight digits add alpha), nested as deep as
// wanted. Anything else that looks like a tag, and a tag left unclosed or
// closed without an opening, is text like any other.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace wl {

struct TextRun {
  std::string text;
  std::optional<Color> color;  ///< nullopt = the text's own colour
  bool operator==(const TextRun&) const = default;
};

/// Splits a text into runs of one colour, in order; adjacent runs of the same
/// colour are merged and empty runs dropped.
std::vector<TextRun> ParseRichText(std::string_view text);

/// The text as the player reads it: the recognised tags removed.
std::string PlainText(std::string_view text);

}  // namespace wl
