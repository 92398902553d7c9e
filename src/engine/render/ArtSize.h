#pragma once
// The natural size of an art file, read from the file itself so the model can
// work out sprite bounds without any graphics library: an SVG's width and
// height attributes (its viewBox when they are missing), a PNG's header.
#include <filesystem>
#include <string_view>

#include "engine/Math.h"

namespace wl::art {

/// Size in pixels; {0,0} when the file cannot be read or names no size.
Vec2 ReadNaturalSize(const std::filesystem::path& file);

/// The same from the text of an SVG document.
Vec2 SvgSize(std::string_view svg);

}  // namespace wl::art
