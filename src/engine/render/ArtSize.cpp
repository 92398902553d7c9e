/*
 * Works out an art file's pixel size from its first bytes alone, with plain text scanning instead
 * of an XML parser. ReadNaturalSize tries the fixed PNG header first, then treats the start of the
 * file as SVG text. There RootTag isolates the root's attributes, Attribute picks out values and
 * Length turns them into pixels, and Capped limits the declared result. A size of {0,0} means
 * unknown throughout, and no state is kept between calls.
 */
#include "render/ArtSize.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace wl::art {

namespace {

// The value of attribute `name` inside the tag text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  // A hit counts only after whitespace and before an equals sign, so looking for "width" passes
  // over "stroke-width". A missing attribute gives a view with null data, while an empty value
  // still points into the tag; SvgRasterScale relies on that difference.
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    const bool wordStart = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' ||
                                       tag[pos - 1] == '\r');
    size_t i = pos + name.size();
    pos = i;
    if (!wordStart) continue;
    while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const char quote = tag[i++];
    const size_t end = tag.find(quote, i);
    if (end == std::string_view::npos) return {};
    return tag.substr(i, end - i);
  }
  return {};
}

// A length in pixels: a plain number or one in px; percentages and other
// units name no natural size.
float Length(std::string_view v) {
  const std::string s(v);
  char* end = nullptr;
  const float f = std::strtof(s.c_str(), &end);
  if (end == s.c_str()) return 0;
  std::string_view unit(end);
  while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
  while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
  // "120" and "120 px" give 120; "50%" leaves "%" as the unit and gives 0, which sends the caller
  // to the viewBox.
  if (unit.empty() || unit == "px") return f > 0 ? f : 0;
  return 0;
}

}  // namespace

namespace {

Vec2 Capped(Vec2 size, bool* capped) {
  const float side = std::max(size.x, size.y);
  if (capped) *capped = side > kMaxArtSide;
  if (side <= kMaxArtSide) return size;
  // 16384 x 2 gives k = 0.25 and so 4096 x 1: the short side would be 0.5 and is held at one
  // pixel.
  const float k = kMaxArtSide / side;
  return {std::max(1.f, size.x * k), std::max(1.f, size.y * k)};
}

Vec2 DeclaredSvgSize(std::string_view svg);

}  // namespace

Vec2 SvgSize(std::string_view svg, bool* capped) { return Capped(DeclaredSvgSize(svg), capped); }

bool SvgComplete(std::string_view svg) {
  while (!svg.empty() && (svg.back() == ' ' || svg.back() == '\n' || svg.back() == '\r' || svg.back() == '\t'))
    svg.remove_suffix(1);
  constexpr std::string_view kClose = "</svg>";
  return svg.size() >= kClose.size() && svg.substr(svg.size() - kClose.size()) == kClose;
}

namespace {

// The attributes of the root element (the text between "<svg" and its
// closing ">"); nullopt when there is none.
std::optional<std::string_view> RootTag(std::string_view svg) {
  size_t open = svg.find("<svg");
  // The character after "<svg" must end the name, so a longer element name starting the same way
  // is skipped.
  while (open != std::string_view::npos && open + 4 < svg.size() &&
         !(svg[open + 4] == ' ' || svg[open + 4] == '\n' || svg[open + 4] == '\t' || svg[open + 4] == '\r' ||
           svg[open + 4] == '>'))
    open = svg.find("<svg", open + 4);
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = svg.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  return svg.substr(open + 4, close - open - 4);
}

Vec2 DeclaredSvgSize(std::string_view svg) {
  const std::optional<std::string_view> root = RootTag(svg);
  if (!root) return {};
  const std::string_view tag = *root;
  float w = Length(Attribute(tag, "width")), h = Length(Attribute(tag, "height"));
  if (w > 0 && h > 0) return {w, h};
  const std::string box(Attribute(tag, "viewBox"));
  float v[4] = {0, 0, 0, 0};
  const char* p = box.c_str();
  for (float& x : v) {
    while (*p == ' ' || *p == ',') ++p;
    char* end = nullptr;
    x = std::strtof(p, &end);
    // Fewer than four readable numbers means no size at all.
    if (end == p) return {};
    p = end;
  }
  if (v[2] <= 0 || v[3] <= 0) return {};
  // One given dimension keeps the viewBox's proportions.
  if (w > 0) return {w, w * v[3] / v[2]};
  // With viewBox "0 0 200 100" and only a height of 50, the width is 50 * 200 / 100 = 100.
  if (h > 0) return {h * v[2] / v[3], h};
  return {v[2], v[3]};
}

}  // namespace

float SvgRasterScale(std::string_view svg) {
  const std::optional<std::string_view> root = RootTag(svg);
  if (!root) return 1;
  const std::string_view v = Attribute(*root, "data-raster-scale");
  if (v.data() == nullptr) return 1;  // not named (an empty value is named, and wrong)
  const std::string s(v);
  char* end = nullptr;
  const float f = std::strtof(s.c_str(), &end);
  if (end == s.c_str()) return 0;
  while (*end == ' ') ++end;
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (*end != '\0' || !(f >= kMinRasterScale && f <= 1)) return 0;
  return f;
}

Vec2 ReadNaturalSize(const std::filesystem::path& file, bool* capped, float* rasterScale) {
  // Both outputs get their defaults before the file is opened, so early returns and PNGs leave
  // them valid.
  if (capped) *capped = false;
  if (rasterScale) *rasterScale = 1;
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (in.gcount() == 24 && std::equal(kPng, kPng + 8, head)) {
    auto be32 = [&](int at) {
      return static_cast<float>((uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) |
                                (uint32_t{head[at + 2]} << 8) | uint32_t{head[at + 3]});
    };
    // Width and height are big-endian at bytes 16 and 20 of a PNG; bytes 0, 0, 1, 44 read as 300.
    // The cap is not applied here.
    return {be32(16), be32(20)};
  }
  // The root tag sits near the top; a few kilobytes hold it with any prologue.
  in.clear();
  // A file under 24 bytes has set the stream's fail bit, and this seek would fail had it not been
  // cleared.
  in.seekg(0);
  std::string text(8192, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Cut to what was read; a root tag not closed within these 8192 bytes counts as absent.
  text.resize(static_cast<size_t>(in.gcount()));
  if (rasterScale) *rasterScale = SvgRasterScale(text);
  return SvgSize(text, capped);
}

}  // namespace wl::art
