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
/// `capped`, when given, says whether an SVG's declared size was capped;
/// `rasterScale`, when given, receives SvgRasterScale of the file (1 for
/// other art).
Vec2 ReadNaturalSize(const std::filesystem::path& file, bool* capped = nullptr, float* rasterScale = nullptr);

/// The same from the text of an SVG document.
Vec2 SvgSize(std::string_view svg, bool* capped = nullptr);

/// The smallest raster scale art may ask for; less would leave a few pixels
/// for a whole view.
constexpr float kMinRasterScale = 1.f / 16;

/// The fraction of the size it is drawn at that an SVG asks to be rasterised
/// at: its root's `data-raster-scale`. Soft art (a glare, a haze) loses
/// nothing a player sees when its pixels are made a few times coarser and
/// drawn smoothed, and holds a fraction of the memory. 1 when the root names
/// none; 0 when it names one that is not a number from kMinRasterScale to 1.
float SvgRasterScale(std::string_view svg);

/// Whether an SVG document ends with its root element closed; a file cut
/// short (a failed copy, a full disk) parses as far as it goes and would
/// otherwise draw part of its art, or nothing, without a word.
bool SvgComplete(std::string_view svg);

}  // namespace wl::art
