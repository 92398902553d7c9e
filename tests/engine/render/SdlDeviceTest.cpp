// Pixels through the offscreen SDL device (software renderer, no display).
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "render/FontLocator.h"
#include "engine/render/Printers.h"
#include "engine/render/RenderFixture.h"
#include "render/SdlRenderDevice.h"

namespace wl {
namespace {

// A copy of the device's pixels, row after row from the top left, with red, green and blue in the
// low 24 bits of each value.
struct Frame {
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  // There is no bounds check, so x and y must lie inside w and h.
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; }
  /// Pixels within `tol` of colour rgb on every channel; their mean x in *meanX.
  int Count(uint32_t rgb, int tol, float* meanX = nullptr) const {
    int n = 0;
    double sx = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (Near(At(x, y), rgb, tol)) {
          ++n;
          sx += x;
        }
    // With no match the mean is -1, which is no real column, and the division by zero is avoided.
    if (meanX) *meanX = n ? static_cast<float>(sx / n) : -1;
    return n;
  }
  // Compares each channel by itself and ignores the top byte: #f80000 passes for #ff0000 at
  // tolerance 8, as red differs by 7.
  static bool Near(uint32_t p, uint32_t rgb, int tol) {
    for (int shift : {16, 8, 0})
      if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > tol)
        return false;
    return true;
  }
};

::testing::AssertionResult Is(const Frame& f, int x, int y, uint32_t rgb, int tol = 8) {
  // The default tolerance of 8 leaves room for small rounding in drawn art; tests that need an
  // exact colour pass 0.
  if (Frame::Near(f.At(x, y), rgb, tol)) return ::testing::AssertionSuccess();
  char buf[96];
  std::snprintf(buf, sizeof buf, "pixel (%d,%d) is #%06x, wanted #%06x", x, y, f.At(x, y) & 0xFFFFFF, rgb);
  return ::testing::AssertionFailure() << buf;
}

class SdlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    art.WriteHalves("halves.svg", 100, 100, "#ff0000", "#0000ff");
    art.WriteHalves("wide.svg", 200, 100, "#ff0000", "#0000ff");
    Open(1280, 720);
  }
  /// A device over a surface of another format: a window's has no alpha.
  void OpenAs(uint32_t format, int w = 1280, int h = 720) {
    owned.reset();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    DeviceOptions o;
    o.artRoot = art.art();
    o.log = [this](const std::string& m) { logged.push_back(m); };
    auto d = std::make_unique<SdlRenderDevice>(r, surface, o);
    device = d.get();
    owned = std::move(d);
  }
  void Open(int w, int h) {
    OffscreenOptions o;
    o.width = w;
    o.height = h;
    o.artRoot = art.art();
    o.log = [this](const std::string& m) { logged.push_back(m); };
    std::string err;
    owned = CreateOffscreenDevice(o, &err);
    ASSERT_NE(owned, nullptr) << err;
    device = dynamic_cast<SdlRenderDevice*>(owned.get());
    ASSERT_NE(device, nullptr);
  }
  Frame Read() {
    Frame f;
    std::string err;
    EXPECT_TRUE(device->ReadPixels(f.px, f.w, f.h, &err)) << err;
    return f;
  }

  // The order matters: the device is destroyed before the log its callback writes to and before
  // the art folder.
  test::ArtFolder art;
  std::vector<std::string> logged;
  std::unique_ptr<RenderDevice> owned;
  SdlRenderDevice* device = nullptr;
};

TEST_F(SdlDeviceTest, ClearFillsTheLetterboxedViewAndTheBarsStayBlack) {
  Open(1600, 720);
  // A 1280 px view in 1600 px leaves 320, split into bars of 160 on each side.
  EXPECT_EQ(device->view(), (PixelRect{160, 0, 1280, 720}));
  device->BeginFrame();
  device->Clear(*Color::FromHex("#c7a3e1"));
  device->FillRect({0, 0, 1600, 720}, Color{1, 1, 1, 1});  // clipped to the view
  // Paints over the white inside the view, so white that got past the clipping could remain in the
  // bars alone, which are checked below.
  device->Clear(*Color::FromHex("#c7a3e1"));
  const Frame f = Read();
  EXPECT_TRUE(Is(f, 800, 360, 0xc7a3e1, 1));
  // Columns 160 and 159 are the two sides of the left edge; the view's last column is 1439, so
  // 1440 is already bar.
  EXPECT_TRUE(Is(f, 160, 0, 0xc7a3e1, 1));
  EXPECT_TRUE(Is(f, 159, 360, 0x000000, 0));
  EXPECT_TRUE(Is(f, 1440, 700, 0x000000, 0));
}

TEST_F(SdlDeviceTest, SpriteLandsWhereItsCameraPutsItAtAnySize) {
  // Declared inside the test, so it is gone before the fixture destroys the device it points to.
  Engine e;
  e.Get<Assets>().SetRoot(art.root());
  auto& g = e.Get<Graphics>();
  g.SetDevice(device);
  GameObject& camObj = e.CreateObject("Cam");
  auto& cam = camObj.AddComponent<Camera>();
  cam.orthographicSize = 3.6f;
  cam.backgroundColor = *Color::FromHex("#44c55b");
  GameObject& o = e.CreateObject("Sprite");
  o.transform().SetPosition({2, 1});  // centre at pixel (840, 260), 100 px square
  auto& s = o.AddComponent<SpriteRenderer>();
  s.sprite = "halves.svg";

  e.Frame(0);
  Frame f = Read();
  // The sprite spans x 790 to 890 and changes colour at 840, so 815 and 865 are the middles of its
  // halves.
  EXPECT_TRUE(Is(f, 815, 260, 0xff0000));
  EXPECT_TRUE(Is(f, 865, 260, 0x0000ff));
  EXPECT_TRUE(Is(f, 840, 200, 0x44c55b));  // above the top edge at 210
  EXPECT_TRUE(Is(f, 100, 600, 0x44c55b));

  s.flipX = true;
  e.Frame(0);
  f = Read();
  EXPECT_TRUE(Is(f, 815, 260, 0x0000ff));
  EXPECT_TRUE(Is(f, 865, 260, 0xff0000));

  // Twice the size: rasterised anew, the edges move out to 740 and 940.
  s.flipX = false;
  o.transform().SetLocalScale({2, 2});
  e.Frame(0);
  f = Read();
  EXPECT_TRUE(Is(f, 745, 260, 0xff0000));
  EXPECT_TRUE(Is(f, 935, 260, 0x0000ff));
  EXPECT_TRUE(Is(f, 735, 260, 0x44c55b));

  // A scale that changes every frame does not pile up rasters.
  for (int i = 0; i < 30; ++i) {
    // The side grows from 100 px to 390 px, a different raster size on each of the 30 frames.
    o.transform().SetLocalScale({1 + i * 0.1f, 1 + i * 0.1f});
    e.Frame(0);
    g.Present();
  }
  // The rasters of earlier sizes must have been let go, or up to 30 copies of one picture would be
  // held.
  EXPECT_LE(device->CachedSizes("halves.svg"), 2);
}

TEST_F(SdlDeviceTest, RotationIsCounterClockwiseAndFillCropsFromTheLeft) {
  device->BeginFrame();
  ImageDraw d;
  d.image = "wide.svg";  // red left half, blue right half
  // The centre is (400, 350), and the picture turns about it. On its side it covers x 350 to 450
  // and y 250 to 450, so y 300 and y 400 fall in different halves.
  d.dst = {300, 300, 200, 100};
  d.rotationDeg = 90;
  device->DrawImage(d);
  Frame f = Read();
  EXPECT_TRUE(Is(f, 400, 300, 0x0000ff));  // the right end now points up
  EXPECT_TRUE(Is(f, 400, 400, 0xff0000));

  device->BeginFrame();
  d.rotationDeg = 0;
  d.dst = {0, 0, 200, 100};
  // 200 * 0.75 = 150 px are drawn: red up to 100, blue from there to 150, and nothing beyond.
  d.fill = 0.75f;
  device->DrawImage(d);
  f = Read();
  EXPECT_TRUE(Is(f, 50, 50, 0xff0000));
  EXPECT_TRUE(Is(f, 140, 50, 0x0000ff));
  EXPECT_TRUE(Is(f, 160, 50, 0x000000, 0));
}

// 25 stripes of 10 px, each its own colour; the top half opaque, the bottom
// left half at half opacity, the bottom right empty. Large enough that the
// software renderer draws it in pieces, and 250 x 100 so the last column and
// row of pieces are partial ones.
uint32_t Stripe(int i) { return (static_cast<uint32_t>(i * 10) << 16) | (static_cast<uint32_t>(255 - i * 10) << 8) | 0x80u; }

void WriteStripes(const test::ArtFolder& art, const std::string& name = "stripes.svg", const std::string& root = "") {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"250\" height=\"100\" viewBox=\"0 0 250 100\"" +
                    root + ">";
  char buf[200];
  for (int i = 0; i < 25; ++i) {
    std::snprintf(buf, sizeof buf, "<rect x=\"%d\" y=\"0\" width=\"10\" height=\"50\" fill=\"#%06x\"/>", i * 10, Stripe(i));
    svg += buf;
    if (i < 12) {
      std::snprintf(buf, sizeof buf,
                    "<rect x=\"%d\" y=\"50\" width=\"10\" height=\"50\" fill=\"#%06x\" fill-opacity=\"0.5\"/>", i * 10,
                    Stripe(i));
      svg += buf;
    }
  }
  art.Write(name, svg + "</svg>");
}

// What half opacity gives over an opaque background: the mean of each channel, rounded down.
// #1ee180 over #203040 gives #1f8860.
uint32_t Half(uint32_t a, uint32_t b) {
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) out |= (((a >> shift & 0xFF) + (b >> shift & 0xFF)) / 2) << shift;
  return out;
}

TEST_F(SdlDeviceTest, LargeArtDrawnInPiecesKeepsEveryPixelFlippedAndFilled) {
  WriteStripes(art);
  const uint32_t bg = 0x203040;
  struct Case {
    const char* name;
    bool flipX, flipY;
    float fill;
  };
  // Into memory with alpha and into an output without (a window's).
  for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
  for (const Case& c : {Case{"plain", false, false, 1}, Case{"flipX", true, false, 1}, Case{"flipY", false, true, 1},
                        Case{"flipX filled 0.6", true, false, 0.6f}, Case{"filled 0.6", false, false, 0.6f}}) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    if (c.fill == 1) OpenAs(format);
    device->BeginFrame();
    device->Clear(*Color::FromHex("#203040"));
    ImageDraw d;
    d.image = "stripes.svg";
    d.dst = {101, 77, 250, 100};
    d.flipX = c.flipX;
    d.flipY = c.flipY;
    d.fill = c.fill;
    device->DrawImage(d);
    const Frame f = Read();
    const int drawnW = static_cast<int>(std::lround(250 * c.fill));
    for (const int oy : {10, 40, 60, 97}) {
      const int sy = c.flipY ? 99 - oy : oy;
      for (int ox = 0; ox < 260; ++ox) {
        if (ox >= drawnW) {
          if (ox < drawnW + 3) continue;
          ASSERT_TRUE(Is(f, 101 + ox, 77 + oy, bg, 2)) << "past the fill";
          continue;
        }
        const int sx = c.flipX ? drawnW - 1 - ox : ox;
        if (sx % 10 < 2 || sx % 10 > 7) continue;  // stripe edges may be smoothed
        const uint32_t want = sy < 50 ? Stripe(sx / 10) : sx < 120 ? Half(Stripe(sx / 10), bg) : bg;
        ASSERT_TRUE(Is(f, 101 + ox, 77 + oy, want, 4)) << "raster pixel " << sx << "," << sy;
      }
    }
  }
}

// Soft art asks for a raster smaller than its place: it is drawn over the
// whole place all the same, scaled up smoothly, flipped, filled and tinted
// as any other, into either kind of output, the part out of view left out.
TEST_F(SdlDeviceTest, SoftArtIsRasterisedSmallerAndDrawnOverItsWholePlace) {
  WriteStripes(art, "soft.svg", " data-raster-scale=\"0.5\"");
  const uint32_t bg = 0x203040;
  struct Case {
    const char* name;
    bool flipX, flipY;
    float fill, alpha;
  };
  for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
  for (const Case& c : {Case{"plain", false, false, 1, 1}, Case{"flipX", true, false, 1, 1},
                        Case{"flipY", false, true, 1, 1}, Case{"flipX filled 0.6", true, false, 0.6f, 1},
                        Case{"half alpha", false, false, 1, 0.5f}, Case{"flipped both, half alpha", true, true, 1, 0.5f}}) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    OpenAs(format);
    // A flip with a tint is drawn as asked in the first frame and from a
    // copy with both baked in from the second.
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(frame);
      device->BeginFrame();
      device->Clear(*Color::FromHex("#203040"));
      ImageDraw d;
      d.image = "soft.svg";
      d.dst = {-60, 300, 500, 200};  // twice the raster, its left end out of view
      d.flipX = c.flipX;
      d.flipY = c.flipY;
      d.fill = c.fill;
      d.tint.a = c.alpha;
      device->DrawImage(d);
      const Frame f = Read();
      device->Present();
      EXPECT_EQ(device->RasterSizes("soft.svg"), (std::vector<Vec2>{{250, 100}}));
      const int drawnW = static_cast<int>(std::lround(500 * c.fill));
      for (const int oy : {4, 80, 120, 196}) {
        const int sy = (c.flipY ? 199 - oy : oy) / 2;
        for (int ox = 60; ox < 520; ++ox) {
          if (ox >= drawnW) {
            if (ox < drawnW + 3) continue;
            ASSERT_TRUE(Is(f, ox - 60, 300 + oy, bg, 2)) << "past the fill";
            continue;
          }
          const int sx = (c.flipX ? drawnW - 1 - ox : ox) / 2;
          if (sx % 10 < 2 || sx % 10 > 7) continue;  // stripe edges are smoothed
          uint32_t want = sy < 50 ? Stripe(sx / 10) : sx < 120 ? Half(Stripe(sx / 10), bg) : bg;
          if (c.alpha < 1) want = Half(want, bg);
          ASSERT_TRUE(Is(f, ox - 60, 300 + oy, want, 4)) << "raster pixel " << sx << "," << sy;
        }
      }
      EXPECT_TRUE(Is(f, 100, 298, bg, 0));
      EXPECT_TRUE(Is(f, 100, 501, bg, 0));
      if (c.flipX || c.flipY || c.fill < 1 || c.alpha < 1) continue;
      // Pixel centres onto pixel centres: the two pixels either side of an
      // edge between stripes are mixed a quarter and three quarters.
      const auto mix = [](uint32_t a, uint32_t b) {
        uint32_t out = 0;
        for (int shift : {16, 8, 0}) out |= ((3 * (a >> shift & 0xFF) + (b >> shift & 0xFF)) / 4) << shift;
        return out;
      };
      for (const int m : {4, 9, 17}) {
        EXPECT_TRUE(Is(f, 20 * m - 61, 304, mix(Stripe(m - 1), Stripe(m)), 3)) << "stripe edge " << m;
        EXPECT_TRUE(Is(f, 20 * m - 60, 304, mix(Stripe(m), Stripe(m - 1)), 3)) << "stripe edge " << m;
      }
    }
  }
  // The band it is scaled up in goes with the scene that drew it.
  EXPECT_TRUE(device->HoldsScaleBand());
  device->SceneChanged();
  device->BeginFrame();
  device->DrawImage({"halves.svg", {0, 0, 100, 100}});
  device->Present();
  EXPECT_FALSE(device->HoldsScaleBand());
  EXPECT_EQ(device->CachedSizes("soft.svg"), 0);
}

TEST_F(SdlDeviceTest, ASoftArtScaleThatDoesNotReadIsLoggedAndTheArtDrawnAtItsSize) {
  for (const char* bad : {"2", "0.01", "half", "", "0.5px"}) {
    SCOPED_TRACE(bad);
    Open(1280, 720);
    logged.clear();
    art.Write("soft.svg", std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
                                      "data-raster-scale=\"") +
                              bad + "\"><rect width=\"100\" height=\"100\" fill=\"#ff0000\"/></svg>");
    for (int i = 0; i < 2; ++i) {
      device->BeginFrame();
      device->DrawImage({"soft.svg", {10, 10, 200, 200}});
      device->Present();
    }
    EXPECT_EQ(device->RasterSizes("soft.svg"), (std::vector<Vec2>{{200, 200}}));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("data-raster-scale"), std::string::npos) << logged[0];
  }
}

// The software renderer's fast paths: the clear left out under opaque art,
// flips, tints and text alpha baked in once they hold, blended fills copied
// from a texture. None of them may show: every pixel as the plain way draws
// it, within a few shades of rounding (two blends of a text edge), on both
// kinds of output.
TEST_F(SdlDeviceTest, FastPathsDrawWhatThePlainWayDraws) {
  WriteStripes(art);
  art.Write("sky.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\"><rect width=\"400\" "
            "height=\"150\" fill=\"#3060c0\"/><rect y=\"150\" width=\"400\" height=\"150\" fill=\"#c0e0ff\"/></svg>");
  const auto scene = [&](SdlRenderDevice& dev) {
    dev.BeginFrame();
    dev.Clear(*Color::FromHex("#8fd3f4"));
    ImageDraw d;
    d.image = "sky.svg";  // opaque all over, covering part of the view
    d.dst = {-50, 100, 400, 300};
    dev.DrawImage(d);
    d.dst = {900, -40, 400, 300};
    dev.DrawImage(d);
    d.image = "stripes.svg";
    d.dst = {300, 250, 250, 100};
    d.flipY = true;
    dev.DrawImage(d);
    d.flipY = false;
    d.image = "halves.svg";
    d.dst = {600, 300, 100, 100};
    d.tint = *Color::FromHex("#99999980");
    dev.DrawImage(d);
    d.dst = {720, 300, 100, 100};
    d.flipX = true;
    d.tint = *Color::FromHex("#ffc080");
    dev.DrawImage(d);
    d.flipX = false;
    d.tint = Color{1, 1, 1, 1};
    d.rotationDeg = 30;  // opaque art turned and, below, scaled: no plain copies
    d.dst = {1000, 280, 100, 100};
    dev.DrawImage(d);
    d.rotationDeg = 0;
    d.image = "sky.svg";
    d.dst = {850, 380, 420, 315};
    dev.DrawImage(d);
    dev.FillRect({250, 450, 600, 200}, *Color::FromHex("#10203099"));
    TextDraw t;
    t.text = "风力：40";
    t.box = {700, 500, 500, 120};
    t.pixelSize = 60;
    t.color = *Color::FromHex("#ffffffc0");
    t.shadow = true;
    t.shadowColor = *Color::FromHex("#000000d8");
    t.shadowOffset = {4, -4};
    dev.DrawText(t);
  };
  const auto read = [&](SdlRenderDevice& dev) {
    Frame f;
    std::string err;
    EXPECT_TRUE(dev.ReadPixels(f.px, f.w, f.h, &err)) << err;
    dev.Present();
    return f;
  };
  // The first frame blends the tints and the text's alpha at the copy; on
  // the second they are baked in; a window's output has no alpha.
  scene(*device);
  const Frame first = read(*device);
  scene(*device);
  const Frame second = read(*device);
  OpenAs(SDL_PIXELFORMAT_RGB888);
  scene(*device);
  read(*device);
  scene(*device);
  const Frame window = read(*device);
  int worst = 0, worstX = 0, worstY = 0;
  for (const Frame* f : {&second, &window})
    for (int y = 0; y < 720; ++y)
      for (int x = 0; x < 1280; ++x)
        for (int shift : {16, 8, 0}) {
          const int d = std::abs(static_cast<int>((first.At(x, y) >> shift) & 0xFF) -
                                 static_cast<int>((f->At(x, y) >> shift) & 0xFF));
          if (d > worst) {
            worst = d;
            worstX = x;
            worstY = y;
          }
        }
  EXPECT_LE(worst, 3) << "at " << worstX << "," << worstY;
  // And the first frame is what was asked: the clear beside the opaque art,
  // the art itself, the fill's blend over both.
  EXPECT_TRUE(Is(first, 600, 100, 0x8fd3f4, 1));
  EXPECT_TRUE(Is(first, 100, 105, 0x3060c0, 1));
  EXPECT_TRUE(Is(first, 100, 395, 0xc0e0ff, 1));
  EXPECT_TRUE(Is(first, 1279, 0, 0x3060c0, 1));
  EXPECT_TRUE(Is(first, 300, 600, 0x43687e, 3));  // #10203099 over the clear
  EXPECT_TRUE(Is(first, 675, 350, 0x4769c6, 4));  // blue tinted #99999980 over the clear
}

TEST_F(SdlDeviceTest, RastersAreExactlyTheSizeTheyAreDrawnAt) {
  // SDL_image rounds this one to 1729 x 360; the raster is cut back to the
  // place so it is copied straight.
  art.WriteHalves("sky.svg", 2400, 500, "#ff0000", "#0000ff");
  device->BeginFrame();
  ImageDraw d;
  d.image = "sky.svg";
  // The art is scaled evenly by 0.72, since 2400 * 0.72 = 1728 and 500 * 0.72 = 360. Part of it
  // lies off the left edge, yet the raster has the full size.
  d.dst = {-224, 0, 1728, 360};
  device->DrawImage(d);
  EXPECT_EQ(device->RasterSizes("sky.svg"), (std::vector<Vec2>{{1728, 360}}));
  // A place of another shape than the art is rasterised in that shape.
  art.WriteHalves("button.svg", 320, 110, "#ff0000", "#0000ff");
  d.image = "button.svg";
  // The scales differ, 0.6875 across and about 0.73 down, so an even scale could not fill this
  // place exactly.
  d.dst = {40, 400, 220, 80};
  device->DrawImage(d);
  EXPECT_EQ(device->RasterSizes("button.svg"), (std::vector<Vec2>{{220, 80}}));
  const Frame f = Read();
  // The button covers x 40 to 260 and y 400 to 480; the samples lie just inside its edges, and the
  // last one just below it.
  EXPECT_TRUE(Is(f, 42, 440, 0xff0000));
  EXPECT_TRUE(Is(f, 257, 440, 0x0000ff));
  EXPECT_TRUE(Is(f, 100, 402, 0xff0000));
  EXPECT_TRUE(Is(f, 100, 477, 0xff0000));
  EXPECT_TRUE(Is(f, 100, 481, 0x000000, 0));

  // Tall art stretched wide is rasterised straight at its place, not at the
  // width's scale over its whole height; an outer element with only a
  // viewBox, single quotes and a declaration before it.
  art.Write("tall.svg",
            "<?xml version='1.0'?>\n<svg viewBox='0 0 400 1000' xmlns='http://www.w3.org/2000/svg'>"
            "<rect x='0' y='0' width='200' height='1000' fill='#ff0000'/>"
            "<rect x='200' y='0' width='200' height='1000' fill='#0000ff'/></svg>");
  device->BeginFrame();
  d.image = "tall.svg";
  // The width's scale of 4.32 would make this art 4320 px high if it were kept in its own shape.
  d.dst = {-200, 100, 1728, 864};
  device->DrawImage(d);
  EXPECT_EQ(device->RasterSizes("tall.svg"), (std::vector<Vec2>{{1728, 864}}));
  const Frame g = Read();
  EXPECT_TRUE(Is(g, 10, 98, 0x000000, 0));
  EXPECT_TRUE(Is(g, 10, 102, 0xff0000));
  // The colours meet at -200 + 1728 / 2 = 664, so these two samples sit four pixels to either
  // side.
  EXPECT_TRUE(Is(g, 660, 400, 0xff0000));
  EXPECT_TRUE(Is(g, 668, 400, 0x0000ff));
  EXPECT_TRUE(Is(g, 1270, 718, 0x0000ff));
}

TEST_F(SdlDeviceTest, RastersKeptBetweenLaunchesDrawTheSameAndBadOnesAreRedone) {
  // Lies inside the temporary root, next to the art, so the fixture removes it as well.
  const std::filesystem::path cache = art.art().parent_path() / "cache";
  // Stands for starting the program again: a new device that shares nothing with the last one but
  // the art and the cache folder.
  const auto launch = [&] {
    OffscreenOptions o;
    o.artRoot = art.art();
    o.rasterCache = cache;
    std::string err;
    owned = CreateOffscreenDevice(o, &err);
    ASSERT_NE(owned, nullptr) << err;
    device = dynamic_cast<SdlRenderDevice*>(owned.get());
  };
  const auto draw = [&] {
    device->BeginFrame();
    ImageDraw d;
    d.image = "wide.svg";
    d.dst = {100, 100, 300, 150};
    device->DrawImage(d);
    return Read();
  };
  launch();
  const Frame first = draw();
  EXPECT_TRUE(Is(first, 110, 120, 0xff0000));
  EXPECT_TRUE(Is(first, 390, 240, 0x0000ff));
  // After this the plain device pointer is stale until the next launch sets it.
  owned.reset();  // done writing
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(cache)) files.push_back(e.path());
  // One picture at one size leaves one file, which is the one damaged below.
  ASSERT_EQ(files.size(), 1u);
  launch();
  // Compares every pixel exactly, so a raster read back from disk may not differ at all from a
  // fresh one.
  EXPECT_EQ(draw().px, first.px);
  // Cut short, or kept for art since changed: rasterised afresh.
  std::filesystem::resize_file(files[0], std::filesystem::file_size(files[0]) / 2);
  launch();
  EXPECT_EQ(draw().px, first.px);
  // Same name and same size, so the changed content alone must make the kept raster invalid. Using
  // it would show red here.
  art.WriteHalves("wide.svg", 200, 100, "#00ff00", "#0000ff");
  launch();
  EXPECT_TRUE(Is(draw(), 110, 120, 0x00ff00));
}

TEST_F(SdlDeviceTest, AFrameWithoutAClearStartsBlack) {
  // A coloured frame goes first, so that anything left over from it would show in the next one.
  device->BeginFrame();
  device->Clear(*Color::FromHex("#c7a3e1"));
  device->Present();
  device->BeginFrame();
  device->DrawPolyline({{100, 100}, {300, 100}}, 10, Color{1, 1, 1, 1});
  Frame f = Read();
  EXPECT_TRUE(Is(f, 640, 360, 0x000000, 0));
  EXPECT_TRUE(Is(f, 200, 100, 0xffffff, 0));
  // Nothing drawn at all: still black, not the last frame.
  device->BeginFrame();
  device->Present();
  f = Read();
  // This spot was white in the frame before, so black proves that it was wiped.
  EXPECT_TRUE(Is(f, 200, 100, 0x000000, 0));
}

TEST_F(SdlDeviceTest, MissingArtIsAMagentaBoxLoggedOnce) {
  device->BeginFrame();
  ImageDraw d;
  d.image = "nowhere/ghost.svg";
  d.dst = {10, 10, 50, 50};
  device->DrawImage(d);
  // Draws the same missing name a second time: the box must appear again, but without a second log
  // entry.
  d.dst = {100, 10, 50, 50};
  device->DrawImage(d);
  const Frame f = Read();
  EXPECT_TRUE(Is(f, 30, 30, 0xff00ff, 0));
  EXPECT_TRUE(Is(f, 120, 30, 0xff00ff, 0));
  EXPECT_EQ(logged.size(), 1u);
  // Missing art reports a zero size, while real art reports its own pixels, whatever size it is
  // drawn at.
  EXPECT_EQ(device->ImageSize("nowhere/ghost.svg"), (Vec2{}));
  EXPECT_EQ(device->ImageSize("wide.svg"), (Vec2{200, 100}));
}

TEST_F(SdlDeviceTest, ThickLineCoversItsWidth) {
  device->BeginFrame();
  device->DrawPolyline({{100, 100}, {300, 100}}, 10, Color{1, 1, 1, 1});
  const Frame f = Read();
  // Ten px centred on y = 100 reach from 95 to 105, so 97 is covered and 110 is not.
  EXPECT_TRUE(Is(f, 200, 100, 0xffffff, 0));
  EXPECT_TRUE(Is(f, 200, 97, 0xffffff, 0));
  EXPECT_TRUE(Is(f, 200, 110, 0x000000, 0));
}

TEST_F(SdlDeviceTest, TaggedDigitsAreDrawnInTheirColourNextToTheRest) {
  // Needs a font with Chinese glyphs on the machine; without one the test fails here and does not
  // skip.
  ASSERT_TRUE(fonts::FindCjkFont().hasChinese) << "no Chinese font installed";
  TextDraw t;
  t.text = "4<color=#e75952>2</color>";
  t.box = {0, 0, 1280, 720};
  t.pixelSize = 200;
  t.color = Color{0, 0, 1, 1};
  device->BeginFrame();
  device->DrawText(t);
  Frame f = Read();
  float redX = 0, blueX = 0;
  // The tolerance of 24 also takes in pixels close to the full colour at the glyph edges. The
  // minimum asks for a solid digit, not a few stray dots.
  EXPECT_GT(f.Count(0xe75952, 24, &redX), 1500);
  EXPECT_GT(f.Count(0x0000ff, 24, &blueX), 1500);
  EXPECT_LT(blueX, redX);  // "4" then "2"
  // The box is 1280 wide and no alignment is set, so the midpoint of the two digits should be near
  // its centre.
  EXPECT_NEAR((blueX + redX) / 2, 640, 40);  // centred as a whole
  EXPECT_TRUE(logged.empty());

  // A shadow in its own colour, down and to the right as authored (y up).
  t.text = "42";
  t.color = Color{1, 1, 1, 1};
  t.shadow = true;
  t.shadowColor = *Color::FromHex("#44c55b");
  // Positive y is up, so -8 moves the shadow down the screen.
  t.shadowOffset = {8, -8};
  device->BeginFrame();
  device->DrawText(t);
  f = Read();
  float greenX = 0, whiteX = 0;
  // Much of the shadow is hidden behind the text, hence the lower minimum.
  EXPECT_GT(f.Count(0x44c55b, 24, &greenX), 300);
  EXPECT_GT(f.Count(0xffffff, 24, &whiteX), 1500);
  EXPECT_GT(greenX, whiteX);
}

TEST_F(SdlDeviceTest, TextAndShadowKeepTheirColoursThroughAFade) {
  // Lines are kept per colour: the same words in two colours, and at half
  // alpha over a background, must each come out right.
  TextDraw t;
  t.text = "42";
  // The two texts get the left and right halves of the frame, so their pixels cannot mix.
  t.box = {0, 0, 640, 720};
  t.pixelSize = 200;
  t.color = *Color::FromHex("#e75952");
  device->BeginFrame();
  device->Clear(Color{0, 0, 0, 1});
  device->DrawText(t);
  t.box = {640, 0, 640, 720};
  // Alpha 80 is 128 of 255, about a half, so over black the channels 30, 50 and ff become 18, 28
  // and 80.
  t.color = *Color::FromHex("#3050ff80");
  device->DrawText(t);
  const Frame f = Read();
  EXPECT_GT(f.Count(0xe75952, 6), 1500);
  EXPECT_GT(f.Count(0x182880, 6), 1500);  // half of #3050ff over black
  // Text drawn without its alpha would show the full colour.
  EXPECT_EQ(f.Count(0x3050ff, 6), 0);
}

TEST_F(SdlDeviceTest, ChineseTextWrapsInsideItsBoxAndAligns) {
  TextDraw t;
  t.text = "恭喜你获得了一张新的成就卡片";
  // Fourteen characters of about 40 px come to some 560 px, so a box 200 wide needs several lines.
  t.pixelSize = 40;
  t.color = Color{1, 1, 1, 1};
  t.box = {100, 100, 200, 400};
  // Zero on both axes means left and top, so the text starts in the box's upper left corner.
  t.alignX = 0;
  t.alignY = 0;
  device->BeginFrame();
  device->DrawText(t);
  Frame f = Read();
  // Counts pixels whose channels are all at least 155, which takes in the lighter part of the
  // smoothed edges.
  int inside = 0, outside = 0;
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x)
      if (Frame::Near(f.At(x, y), 0xffffff, 100)) {
        if (x >= 100 && x < 300 && y >= 100 && y < 500) ++inside;
        else ++outside;
      }
  EXPECT_GT(inside, 1000);
  EXPECT_EQ(outside, 0);
  // More than one line, starting at the top.
  bool rowTwo = false;
  // Row 165 is 65 px below the top of the box, further down than one line of 40 px type reaches.
  for (int x = 100; x < 300; ++x) rowTwo = rowTwo || Frame::Near(f.At(x, 165), 0xffffff, 100);
  EXPECT_TRUE(rowTwo);
}

TEST_F(SdlDeviceTest, ScreenshotIsAPngOfTheFrame) {
  device->BeginFrame();
  device->Clear(*Color::FromHex("#c7a3e1"));
  // The frame is presented first, so the screenshot must still find it afterwards.
  device->Present();
  const std::string path = (art.root() / "shot.png").string();
  std::string err;
  ASSERT_TRUE(device->SaveScreenshot(path, &err)) << err;
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 1280);
  EXPECT_EQ(s->h, 720);
  // A loaded PNG may have another pixel layout. In ARGB8888 each pixel reads as one number, which
  // makes the comparison with 0xFFc7a3e1 valid.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(static_cast<uint32_t*>(rgb->pixels)[0], 0xFFc7a3e1u);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(s);
  // The folder does not exist, so saving must return false and leave a reason in err.
  EXPECT_FALSE(device->SaveScreenshot((art.root() / "no/such/dir/x.png").string(), &err));
  EXPECT_FALSE(err.empty());
}

TEST(Window, OpensLetterboxesDrawsAndTogglesFullscreen) {
  // No display is needed: SDL's dummy driver gives the window a framebuffer.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  WindowOptions o;
  o.width = 1600;
  o.height = 720;
  // Declared before the window so that it outlives the callback that writes to it.
  std::vector<std::string> logged;
  o.log = [&](const std::string& m) { logged.push_back(m); };
  std::string err;
  auto w = Window::Open(o, &err);
  ASSERT_NE(w, nullptr) << err;
  EXPECT_EQ(w->pixelSize(), (Vec2{1600, 720}));
  // Window positions and pixels match one to one here, bars included: the result is not relative
  // to the view.
  EXPECT_EQ(w->WindowToPixels({800, 360}), (Vec2{800, 360}));
  // The window owns its device, so this reference is good only while w lives.
  RenderDevice& d = w->device();
  d.BeginFrame();
  // Same letterbox as offscreen, and asked for after BeginFrame, once the frame has begun.
  EXPECT_EQ(d.view(), (PixelRect{160, 0, 1280, 720}));
  d.Clear(*Color::FromHex("#c7a3e1"));
  auto* sdl = dynamic_cast<SdlRenderDevice*>(&d);
  ASSERT_NE(sdl, nullptr);
  Frame f;
  ASSERT_TRUE(sdl->ReadPixels(f.px, f.w, f.h, &err)) << err;
  EXPECT_TRUE(Is(f, 800, 360, 0xc7a3e1, 1));
  EXPECT_TRUE(Is(f, 100, 360, 0x000000, 0));
  d.Present();
  // Switching there and back must end in a window, with nothing logged on the way.
  w->ToggleFullscreen();
  w->ToggleFullscreen();
  EXPECT_FALSE(w->fullscreen());
  EXPECT_TRUE(logged.empty());
}

// A window makes a frame's missing rasters together on worker threads (large
// ones in bands) and draws the frame once they are there: the picture must
// be the one drawn call by call, in the same order, problems included.
class RasteriseAsideTest : public SdlDeviceTest {
 protected:
  void SetUp() override {
    SdlDeviceTest::SetUp();
    // Large enough to be made in bands, with a gradient and shapes across the seams.
    art.Write("sky.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"1000\" viewBox=\"0 0 400 1000\">"
              "<defs><linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0\" "
              "stop-color=\"#63bdf0\"/><stop offset=\"1\" stop-color=\"#fff1d2\"/></linearGradient></defs>"
              "<rect width=\"400\" height=\"1000\" fill=\"url(#g)\"/>"
              "<circle cx=\"200\" cy=\"500\" r=\"180\" fill=\"#20a040\" opacity=\"0.7\"/></svg>");
    art.Write("cut.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect");
  }
  void Draw(RenderDevice& d) {
    d.BeginFrame();
    d.Clear(*Color::FromHex("#336699"));
    d.DrawImage({"halves.svg", {40, 40, 100, 100}});   // held after the first frame
    d.DrawImage({"sky.svg", {0, 0, 1280, 720}});       // stretched to the view, in bands
    d.FillRect({600, 300, 200, 200}, Color{1, 1, 0, 1});  // over the sky: the order holds
    d.DrawImage({"wide.svg", {700, 400, 300, 150}});   // over the fill
    d.DrawImage({"missing.svg", {100, 500, 50, 50}});
    d.DrawImage({"cut.svg", {200, 500, 50, 50}});
    d.DrawPolyline({{0, 700}, {1280, 700}}, 4, Color{0, 0, 0, 1});
  }
};

TEST_F(RasteriseAsideTest, DrawsTheFrameCallByCallWouldWithTheSameProblemsLogged) {
  Draw(*device);
  const Frame inLine = Read();
  const std::vector<std::string> inLineLog = logged;
  logged.clear();

  OffscreenOptions o;
  o.artRoot = art.art();
  o.log = [this](const std::string& m) { logged.push_back(m); };
  o.rasteriseAside = true;
  std::string err;
  auto aside = CreateOffscreenDevice(o, &err);
  ASSERT_NE(aside, nullptr) << err;
  auto* sdl = dynamic_cast<SdlRenderDevice*>(aside.get());
  Draw(*aside);
  EXPECT_EQ(sdl->CachedSizes("sky.svg"), 0) << "made before the frame waits for it";
  Frame f;
  ASSERT_TRUE(sdl->ReadPixels(f.px, f.w, f.h, &err)) << err;
  EXPECT_EQ(sdl->CachedSizes("sky.svg"), 1);
  ASSERT_EQ(f.px.size(), inLine.px.size());
  int differ = 0, worst = 0;
  for (size_t i = 0; i < f.px.size(); ++i)
    if (f.px[i] != inLine.px[i]) {
      ++differ;
      for (int shift : {16, 8, 0})
        worst = std::max(worst, std::abs(static_cast<int>((f.px[i] >> shift) & 0xFF) -
                                         static_cast<int>((inLine.px[i] >> shift) & 0xFF)));
    }
  // The bands meet within rounding of a whole raster.
  EXPECT_LE(worst, 2);
  EXPECT_LT(differ, 1280 * 8);
  EXPECT_TRUE(Is(f, 650, 350, 0xffff00, 0));  // the fill, over the sky
  EXPECT_TRUE(Is(f, 750, 470, 0xff0000, 8));  // the wide art, over the fill
  EXPECT_TRUE(Is(f, 120, 520, 0xff00ff, 8));  // the missing art's box
  EXPECT_EQ(logged, inLineLog);

  // Once held, a frame is drawn as it comes.
  aside->Present();
  Draw(*aside);
  EXPECT_EQ(sdl->CachedSizes("sky.svg"), 1);
}

// The first frame of a new scene waits for its art; the copies and fill
// textures its waiting calls draw are kept through the drop of the scene
// before's, the rest go.
TEST_F(RasteriseAsideTest, ANewSceneKeepsTheVariantsAndFillsItsWaitingCallsDraw) {
  OffscreenOptions o;
  o.artRoot = art.art();
  o.rasteriseAside = true;
  std::string err;
  auto aside = CreateOffscreenDevice(o, &err);
  ASSERT_NE(aside, nullptr) << err;
  auto* sdl = dynamic_cast<SdlRenderDevice*>(aside.get());
  ImageDraw tinted{"halves.svg", {40, 40, 100, 100}};
  tinted.tint = Color{1, 1, 1, 0.5f};
  ImageDraw flipped{"wide.svg", {40, 200, 200, 100}};
  flipped.flipX = true;
  const Color red{1, 0, 0, 0.5f}, green{0, 1, 0, 0.5f};
  // A tint is baked once asked in a second frame.
  for (int i = 0; i < 2; ++i) {
    aside->BeginFrame();
    aside->DrawImage(tinted);
    aside->DrawImage(flipped);
    aside->FillRect({600, 300, 50, 50}, red);
    aside->FillRect({700, 300, 50, 50}, green);
    aside->Present();
  }
  ASSERT_EQ(sdl->CachedVariants("halves.svg"), 1);
  ASSERT_EQ(sdl->CachedVariants("wide.svg"), 1);
  ASSERT_EQ(sdl->FillTextures(), 2);

  aside->SceneChanged();
  aside->BeginFrame();
  aside->DrawImage({"sky.svg", {0, 0, 1280, 720}});  // not held: the rest waits behind it
  aside->DrawImage(tinted);
  aside->FillRect({600, 300, 50, 50}, red);
  aside->Present();
  EXPECT_EQ(sdl->CachedVariants("halves.svg"), 1) << "a tint dropped would take a frame to bake again";
  EXPECT_EQ(sdl->CachedSizes("wide.svg"), 0);
  EXPECT_EQ(sdl->CachedVariants("wide.svg"), 0);
  EXPECT_EQ(sdl->FillTextures(), 1);
}

TEST_F(SdlDeviceTest, ANewSceneDropsTheArtOfTheOneBeforeBeforeMakingItsOwn) {
  device->BeginFrame();
  device->DrawImage({"halves.svg", {0, 0, 100, 100}});
  device->DrawImage({"wide.svg", {0, 200, 200, 100}});
  device->Present();
  device->SceneChanged();
  device->BeginFrame();
  device->DrawImage({"wide.svg", {0, 200, 200, 100}});
  device->Present();
  EXPECT_EQ(device->CachedSizes("halves.svg"), 0);
  EXPECT_EQ(device->CachedSizes("wide.svg"), 1);
  // Only the frame after the change: later frames keep what they do not draw.
  device->BeginFrame();
  device->DrawImage({"halves.svg", {0, 0, 100, 100}});
  device->Present();
  device->BeginFrame();
  device->Present();
  EXPECT_EQ(device->CachedSizes("halves.svg"), 1);
  EXPECT_EQ(device->CachedSizes("wide.svg"), 1);
}

}  // namespace
}  // namespace wl
