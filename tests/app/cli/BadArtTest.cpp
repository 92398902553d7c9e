// Art and fonts that cannot be drawn as they are: an SVG that declares a
// size no screen has, one cut short, a font whose glyphs are damaged. Each
// is drawn within bounds or as the magenta box, and the log names the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/RenderDevice.h"
#include "engine/Window.h"
#include "engine/render/RenderFixture.h"
#include "render/ArtSize.h"
#include "render/FontLocator.h"
#include "render/SdlRenderDevice.h"

namespace wl {
namespace {

// The shape is a green square that fills the 10 by 10 viewBox. `size` goes into both width and
// height, so a test can change the declared size alone, and a point inside the drawn picture still
// reads 0x00ff00.
std::string Circle(const std::string& size) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
         "\" viewBox=\"0 0 10 10\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#00ff00\"/></svg>\n";
}

class BadArt : public ::testing::Test {
 protected:
  // This returns void because the ASSERT macros leave the function with a plain return.
  void Open(const std::string& font = {}) {
    OffscreenOptions o;
    o.width = 1280;
    o.height = 720;
    o.artRoot = art.art();
    o.fontFile = font;
    o.log = [this](const std::string& m) { logged += m + "\n"; };
    std::string err;
    owned = CreateOffscreenDevice(o, &err);
    ASSERT_NE(owned, nullptr) << err;
    // The device comes back as the general interface, and the cast gives the concrete type the
    // tests call. The pointer only borrows from `owned`, and a device of another kind would give
    // null and fail the next line.
    device = dynamic_cast<SdlRenderDevice*>(owned.get());
    ASSERT_NE(device, nullptr);
  }
  uint32_t Pixel(int x, int y) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    std::string err;
    EXPECT_TRUE(device->ReadPixels(px, w, h, &err)) << err;
    // Pixels lie row after row, so at a width of 1280 the point (100, 100) is entry 100 * 1280 +
    // 100 = 128100. The mask drops the top byte, which leaves a plain 0xRRGGBB value to compare.
    return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] & 0xFFFFFF;
  }

  test::ArtFolder art;
  std::string logged;
  // Members are destroyed in reverse order, so the device goes before `logged` and `art`. Its log
  // callback writes to `logged`, which therefore has to stay declared above it.
  std::unique_ptr<RenderDevice> owned;
  SdlRenderDevice* device = nullptr;
};

TEST_F(BadArt, AHugeDeclaredSizeIsCappedAndNamed) {
  // Drawn at its declared size, this once made the renderer ask for 20 GB.
  art.Write("huge.svg", Circle("100000"));
  // This file sits exactly on the limit, so it keeps its size and must not be mentioned in the
  // log.
  art.Write("fine.svg", Circle("4096"));
  EXPECT_EQ(art::SvgSize(Circle("100000")), (Vec2{art::kMaxArtSide, art::kMaxArtSide}));
  // The longer side is capped and the shorter one shrinks by the same factor: 50000 * 4096 /
  // 100000 = 2048.
  EXPECT_EQ(art::SvgSize("<svg width=\"100000\" height=\"50000\">"), (Vec2{4096, 2048}));
  Open();
  EXPECT_EQ(device->ImageSize("huge.svg"), (Vec2{4096, 4096}));
  EXPECT_EQ(device->ImageSize("fine.svg"), (Vec2{4096, 4096}));
  EXPECT_NE(logged.find("art \"huge.svg\" declares a size larger than 4096 pixels a side; it is drawn as if it "
                        "declared 4096 x 4096"),
            std::string::npos)
      << logged;
  EXPECT_EQ(logged.find("fine.svg"), std::string::npos) << logged;
  device->BeginFrame();
  ImageDraw d;
  d.image = "huge.svg";
  d.dst = {0, 0, 200, 200};
  d.rotationDeg = 30;
  device->DrawImage(d);
  EXPECT_EQ(Pixel(100, 100), 0x00ff00u);
}

TEST_F(BadArt, AnSvgCutShortIsTheMagentaBoxAndNamed) {
  const std::string whole = Circle("100");
  // Dropping 20 characters ends the text inside the word "fill". The opening svg tag with its size
  // is still whole, but neither the rect nor the svg is closed.
  art.Write("cut.svg", whole.substr(0, whole.size() - 20));
  Open();
  device->BeginFrame();
  ImageDraw d;
  d.image = "cut.svg";
  d.dst = {10, 10, 100, 100};
  device->DrawImage(d);
  EXPECT_EQ(Pixel(50, 50), 0xff00ffu);
  EXPECT_NE(logged.find("art \"cut.svg\" (" + (art.art() / "cut.svg").string() + ") is cut short"), std::string::npos)
      << logged;
}

// The font with its glyph outlines overwritten: it opens, and draws nothing.
std::string DamagedFont(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::string f{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Font tables store numbers with the high byte first. Each char is cast to uint8_t before
  // widening, because a signed char of 0x80 or more would otherwise turn negative.
  const auto u32 = [&](size_t at) {
    return (uint32_t{static_cast<uint8_t>(f[at])} << 24) | (uint32_t{static_cast<uint8_t>(f[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(f[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(f[at + 3])};
  };
  const size_t face = f.compare(0, 4, "ttcf") == 0 ? u32(12) : 0;  // the first face of a collection
  // The table count is a 16-bit number, so the shift keeps only the upper half of the four bytes
  // read.
  const size_t tables = (u32(face + 4) >> 16);
  for (size_t i = 0; i < tables; ++i) {
    // Records of 16 bytes follow a 12-byte header, so in a plain font record 2 starts at 12 + 32 =
    // 44.
    const size_t rec = face + 12 + 16 * i;
    if (f.compare(rec, 4, "glyf") != 0) continue;
    const size_t off = u32(rec + 8), len = u32(rec + 12);
    // Only the outlines change. The table directory stays valid, which is what still lets the font
    // open.
    for (size_t k = off; k < off + len && k < f.size(); ++k) f[k] = '\xff';
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(to, std::ios::binary) << f;
    return to;
  }
  return {};
}

TEST_F(BadArt, AFontThatOpensButCannotDrawIsNamed) {
  const fonts::FontFile real = fonts::FindCjkFont();
  // A font at another index is skipped because DamagedFont overwrites the outlines of the first
  // face only.
  if (real.path.empty() || real.index != 0) GTEST_SKIP() << "no system font to damage";
  const std::string damaged = DamagedFont(real.path, (art.root() / "damaged.ttc").string());
  ASSERT_FALSE(damaged.empty()) << "no glyph table in " << real.path;
  Open(damaged);
  device->BeginFrame();
  TextDraw t;
  t.text = "路程：12";
  t.box = {0, 0, 400, 100};
  device->DrawText(t);
  EXPECT_NE(logged.find("font " + damaged + " opens but cannot draw"), std::string::npos) << logged;
}

}  // namespace
}  // namespace wl
