#pragma once
// The natural size of an art file, read from the file itself so the model can
// work out sprite bounds without any graphics library: an SVG's width and
// height attributes (its viewBox when they are missing), a PNG's header.
#include <filesystem>
#include <string_view>

#include "engine/Math.h"

namespace wl::art {

/// The largest side an SVG may declare. A larger declared size is scaled
/// down, proportions kept, to this: drawn at its declared size such art
/// once made the renderer allocate tens of gigabytes.
constexpr float kMaxArtSide = 4096;

/// Size in pixels; {0,0} when the file cannot be read or names no size.
/// `capped`, when given, says whether an SVG's declared size was capped.
Vec2 ReadNaturalSize(const std::filesystem::path& file, bool* capped = nullptr);

/// The same from the text of an SVG document.
Vec2 SvgSize(std::string_view svg, bool* capped = nullptr);

/// Whether an SVG document ends with its root element closed; a file cut
/// short (a failed copy, a full disk) parses as far as it goes and would
/// otherwise draw part of its art, or nothing, without a word.
bool SvgComplete(std::string_view svg);

}  // namespace wl::art
