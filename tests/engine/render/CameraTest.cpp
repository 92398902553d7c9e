/*
 * Checks the arithmetic between world units and pixels, and what is read from an SVG's opening
 * tag. World y grows upwards and pixel y downwards, so the camera tests pin the flip as well as
 * the scale. One camera is first asked directly with a view passed in, then Graphics is asked and
 * has to pick the camera itself. The letterbox table covers how such a view is cut from an
 * output's size, and the ArtSize tests work on SVG text alone, with no engine or device.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/render/Printers.h"
#include "render/ArtSize.h"

namespace wl {
namespace {

TEST(Camera, MapsItsViewOntoTheDevicesView) {
  Engine e;
  GameObject& o = e.CreateObject("Main Camera");
  Camera& cam = o.AddComponent<Camera>();
  cam.orthographicSize = 3.6f;  // 7.2 units high, 12.8 wide: 100 px per unit at 1280x720
  o.transform().SetPosition({10, 2});

  const PixelRect view{0, 0, 1280, 720};
  // The view's height over twice the orthographic size: 720 / (2 * 3.6) = 100.
  EXPECT_FLOAT_EQ(cam.PixelsPerUnit(view), 100);
  const Rect r = cam.ViewRect();
  // The rectangle starts at the lowest x and y, so r.y is the bottom edge in world terms.
  EXPECT_FLOAT_EQ(r.x, 10 - 6.4f);
  EXPECT_FLOAT_EQ(r.y, 2 - 3.6f);
  EXPECT_FLOAT_EQ(r.w, 12.8f);
  EXPECT_FLOAT_EQ(r.h, 7.2f);

  const Vec2 centre = cam.WorldToPixel({10, 2}, view);
  EXPECT_FLOAT_EQ(centre.x, 640);
  EXPECT_FLOAT_EQ(centre.y, 360);
  const Vec2 topLeft = cam.WorldToPixel({10 - 6.4f, 2 + 3.6f}, view);
  // Near zero a few-ulp comparison leaves no room for the rounding of 6.4f and 3.6f, hence an
  // absolute tolerance.
  EXPECT_NEAR(topLeft.x, 0, 1e-3);
  EXPECT_NEAR(topLeft.y, 0, 1e-3);
  const Vec2 p = cam.WorldToPixel({11, 1}, view);  // right of and below the centre
  EXPECT_FLOAT_EQ(p.x, 740);
  EXPECT_FLOAT_EQ(p.y, 460);

  // Into a letterboxed view the offsets carry through, and back again.
  const PixelRect boxed{160, 0, 1280, 720};
  const Vec2 q = cam.WorldToPixel({11, 1}, boxed);
  // The view's left edge is added to the offset inside it: 160 + 640 + 100 = 900.
  EXPECT_FLOAT_EQ(q.x, 900);
  const Vec2 back = cam.PixelToWorld(q, boxed);
  EXPECT_NEAR(back.x, 11, 1e-4);
  EXPECT_NEAR(back.y, 1, 1e-4);
}

TEST(Camera, GraphicsMapsThroughTheCameraOfHighestDepth) {
  Engine e;
  auto& g = e.Get<Graphics>();
  GameObject& a = e.CreateObject("Clouds");
  a.AddComponent<Camera>().depth = -2;
  // Set far from the origin so that a wrong choice shows: through this camera world (0, 0) would
  // land at x = 640 - 100 * 72.
  a.transform().SetPosition({100, 0});
  GameObject& b = e.CreateObject("Main");
  b.AddComponent<Camera>().depth = 0;
  EXPECT_EQ(g.mainCamera(), b.GetComponent<Camera>());
  const Vec2 s = g.WorldToScreen({0, 0});
  EXPECT_FLOAT_EQ(s.x, 640);
  EXPECT_FLOAT_EQ(s.y, 360);
  const Vec2 w = g.ScreenToWorld({640 + 72, 360});  // size 5: 72 px per unit
  EXPECT_NEAR(w.x, 1, 1e-4);
  // An inactive object's camera no longer counts, so the choice falls to the next depth, with no
  // frame run in between.
  b.SetActive(false);
  EXPECT_EQ(g.mainCamera(), a.GetComponent<Camera>());
}

struct BoxCase {
  int w, h;
  PixelRect view;
};

// gtest prints a failing parameter through this overload.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.w << " x " << c.h; }

class LetterboxTable : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxTable, CentresTheLargest16By9Rectangle) {
  const BoxCase& c = GetParam();
  EXPECT_EQ(LetterboxView(c.w, c.h), c.view);
}

// Bars split what is left over: 1280x1024 gives 1280 * 9 / 16 = 720 rows and (1024 - 720) / 2 =
// 152 above. At 1000x1000 the height 562.5 becomes 563 and the bar 218.5 becomes 218. An output
// with no width gives an empty view.
INSTANTIATE_TEST_SUITE_P(Shapes, LetterboxTable,
                         ::testing::Values(BoxCase{1280, 720, {0, 0, 1280, 720}},
                                           BoxCase{2560, 1440, {0, 0, 2560, 1440}},   // HiDPI pixels
                                           BoxCase{1600, 720, {160, 0, 1280, 720}},   // wide: bars left, right
                                           BoxCase{1280, 1024, {0, 152, 1280, 720}},  // tall: bars top, bottom
                                           BoxCase{1000, 1000, {0, 218, 1000, 563}},  // rounded to pixels
                                           BoxCase{0, 720, {0, 0, 0, 0}}),
                         [](const auto& info) {
                           // Test names must be unique and free of spaces, hence "1600x720".
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(ArtSize, ReadsTheSvgsOwnSize) {
  using art::SvgSize;
  EXPECT_EQ(SvgSize(R"(<svg xmlns="http://www.w3.org/2000/svg" width="140" height="90" viewBox="0 0 14 9">)"),
            (Vec2{140, 90}));
  EXPECT_EQ(SvgSize("<?xml version='1.0'?>\n<svg\n  width='64px'\n  height='32px'>"), (Vec2{64, 32}));
  EXPECT_EQ(SvgSize(R"(<svg viewBox="0 0 300 150">)"), (Vec2{300, 150}));
  // Percentages give no size of their own, so the viewBox decides; its numbers may be parted by
  // commas.
  EXPECT_EQ(SvgSize(R"(<svg width="100%" height="100%" viewBox="0,0,40,20">)"), (Vec2{40, 20}));
  // The missing height follows from the viewBox's shape: 80 * 20 / 40 = 40.
  EXPECT_EQ(SvgSize(R"(<svg width="80" viewBox="0 0 40 20">)"), (Vec2{80, 40}));
  // stroke-width must not be taken for width
  EXPECT_EQ(SvgSize(R"(<svg stroke-width="3" viewBox="0 0 10 10">)"), (Vec2{10, 10}));
  EXPECT_EQ(SvgSize(R"(<svgfoo width="1" height="1"><svg width="5" height="6">)"), (Vec2{5, 6}));
  EXPECT_EQ(SvgSize("<svg>"), (Vec2{}));
  EXPECT_EQ(SvgSize("not an svg"), (Vec2{}));
  // A file that can't be read gives the zero size, as text without a size does.
  EXPECT_EQ(art::ReadNaturalSize("/nonexistent/windloft.svg"), (Vec2{}));
}

TEST(ArtSize, ReadsTheRasterScaleSoftArtAsksFor) {
  struct Case {
    const char* svg;
    float scale;
  };
  for (const Case& c : {
           Case{R"(<svg width="10" height="10">)", 1},
           Case{R"(<svg width="10" data-raster-scale="0.5" height="10">)", 0.5f},
           Case{"<svg\n data-raster-scale = '0.25 '>", 0.25f},
           Case{R"(<svg data-raster-scale="1">)", 1},
           Case{R"(<svg data-raster-scale="0.0625">)", 0.0625f},
           // Not a scale a raster can have, or not a number: 0, for the caller to say so.
           Case{R"(<svg data-raster-scale="0.05">)", 0},
           Case{R"(<svg data-raster-scale="1.5">)", 0},
           Case{R"(<svg data-raster-scale="nan">)", 0},
           Case{R"(<svg data-raster-scale="0.5px">)", 0},
           Case{R"(<svg data-raster-scale="">)", 0},
           // Only the root's own attribute counts.
           Case{R"(<svg xdata-raster-scale="0.5">)", 1},
           Case{R"(<svg width="1"><g data-raster-scale="0.5"/></svg>)", 1},
           Case{"not an svg", 1},
       }) {
    SCOPED_TRACE(c.svg);
    // Exact equality holds because each accepted scale here is a power of two, which a float
    // stores without rounding.
    EXPECT_EQ(art::SvgRasterScale(c.svg), c.scale);
  }
}

}  // namespace
}  // namespace wl
