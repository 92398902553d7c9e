// Text in the world: where it lands in pixels, how it follows its object,
// sorts among sprites and shows only when its object does; the sizes its
// glyphs are rendered at; its scene fields; the cats' cry inside their bubble.
#include "engine/WorldText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <nlohmann/json.hpp>

#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/Animation.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/ContentError.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Window.h"
#include "engine/render/RenderFixture.h"
#include "fixture/GameFixture.h"
#include "render/FontLocator.h"
#include "render/SdlRenderDevice.h"

namespace wl {
namespace {

constexpr uint32_t kSky = 0x44c55b, kInk = 0xe01010;

/// The pixels of one colour in a frame: how many and their bounding box.
struct Blob {
  int count = 0;
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  float cx() const { return (minX + maxX) / 2.f; }
  float cy() const { return (minY + maxY) / 2.f; }
  int w() const { return maxX - minX + 1; }
  int h() const { return maxY - minY + 1; }
};

bool Near(uint32_t p, uint32_t rgb, int tol) {
  for (int shift : {16, 8, 0})
    if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > tol) return false;
  return true;
}

class WorldTextPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fonts::FindCjkFont().hasChinese) << "no Chinese font installed";
    art.Write("plate.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"300\" viewBox=\"0 0 300 300\">"
              "<rect width=\"300\" height=\"300\" fill=\"#2040ff\"/></svg>");
    OffscreenOptions o;
    o.artRoot = art.art();
    std::string err;
    owned = CreateOffscreenDevice(o, &err);
    ASSERT_NE(owned, nullptr) << err;
    device = dynamic_cast<SdlRenderDevice*>(owned.get());
    e.Get<Assets>().SetRoot(art.root());
    e.Get<Graphics>().SetDevice(device);
    GameObject& cam = e.CreateObject("Cam");
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 3.6f;  // 100 px per unit, the origin at (640, 360)
    camera->backgroundColor = *Color::FromHex("#44c55b");
  }
  WorldText& AddText(const char* name, Vec2 at, const std::string& words = "田") {
    GameObject& o = e.CreateObject(name);
    o.transform().SetPosition(at);
    auto& t = o.AddComponent<WorldText>();
    t.text = words;
    t.fontSize = 1;  // 100 px glyphs
    t.size = {3, 1.5f};
    t.color = Color{0xe0 / 255.f, 0x10 / 255.f, 0x10 / 255.f, 1};
    return t;
  }
  Blob Draw(uint32_t rgb = kInk, int tol = 40) {
    e.Frame(0);
    e.Get<Graphics>().Present();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    std::string err;
    EXPECT_TRUE(device->ReadPixels(px, w, h, &err)) << err;
    Blob b;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (Near(px[static_cast<size_t>(y * w + x)], rgb, tol)) {
          ++b.count;
          b.minX = std::min(b.minX, x);
          b.maxX = std::max(b.maxX, x);
          b.minY = std::min(b.minY, y);
          b.maxY = std::max(b.maxY, y);
        }
    return b;
  }

  test::ArtFolder art;
  std::unique_ptr<RenderDevice> owned;
  SdlRenderDevice* device = nullptr;
  Engine e;
  Camera* camera = nullptr;
};

TEST_F(WorldTextPixels, DrawnWhereItsObjectIsFollowsItAndHidesWithIt) {
  WorldText& t = AddText("Sign", {2, 1});  // centre at pixel (840, 260)
  Blob b = Draw();
  ASSERT_GT(b.count, 1500);
  EXPECT_NEAR(b.cx(), 840, 6);
  EXPECT_NEAR(b.cy(), 260, 10);
  EXPECT_NEAR(b.h(), 90, 15);  // a 100 px glyph, most of its em tall

  t.transform().SetPosition({-3, -1});  // (340, 460)
  b = Draw();
  EXPECT_NEAR(b.cx(), 340, 6);
  EXPECT_NEAR(b.cy(), 460, 10);

  // The camera moves, the text stays put in the world.
  camera->transform().SetPosition({1, 0});
  b = Draw();
  EXPECT_NEAR(b.cx(), 240, 6);

  t.gameObject().SetActive(false);
  EXPECT_EQ(Draw().count, 0);
  t.gameObject().SetActive(true);
  t.SetEnabled(false);
  EXPECT_EQ(Draw().count, 0);
  t.SetEnabled(true);
  // A camera that does not draw the text's layer leaves it out.
  t.gameObject().SetLayer(5);
  camera->cullingMask = ~(1u << 5);
  EXPECT_EQ(Draw().count, 0);
  camera->cullingMask = ~0u;
  EXPECT_GT(Draw().count, 1500);
}

TEST_F(WorldTextPixels, ScaleAndRotationOfTheObjectAndItsParent) {
  GameObject& parent = e.CreateObject("Bubble");
  parent.transform().SetPosition({1, 0});
  WorldText& t = AddText("Cry", {}, "一");  // one long stroke, wider than tall
  t.transform().SetParent(&parent.transform());
  t.transform().SetLocalPosition({1, 0});  // pixel (840, 360)
  const Blob flat = Draw();
  ASSERT_GT(flat.count, 300);
  EXPECT_GT(flat.w(), 4 * flat.h());

  // Twice the size: the stroke twice as long, still centred on the object.
  parent.transform().SetLocalScale({2, 2});  // the child moves to (3, 0): pixel (940, 360)
  const Blob big = Draw();
  EXPECT_NEAR(static_cast<float>(big.w()) / static_cast<float>(flat.w()), 2, 0.1);
  EXPECT_NEAR(big.cx(), 940, 8);

  // A quarter turn of the parent swings the child round it and stands the stroke up.
  parent.transform().SetLocalScale({1, 1});
  parent.transform().SetLocalRotation(90);  // the child at (1, 1): pixel (740, 260)
  const Blob turned = Draw();
  EXPECT_GT(turned.h(), 4 * turned.w());
  EXPECT_NEAR(turned.h(), flat.w(), 4);
  EXPECT_NEAR(turned.cx(), 740, 8);
  EXPECT_NEAR(turned.cy(), 260, 8);

  // A mirrored object keeps its words readable: as wide as unmirrored.
  parent.transform().SetLocalRotation(0);
  parent.transform().SetLocalScale({-1, 1});  // the child at (0, 0)
  const Blob mirrored = Draw();
  EXPECT_NEAR(mirrored.w(), flat.w(), 2);
  EXPECT_NEAR(mirrored.cx(), 640, 8);
}

TEST_F(WorldTextPixels, SortsAmongSpritesByLayerAndOrder) {
  GameObject& plate = e.CreateObject("Plate");
  auto& s = plate.AddComponent<SpriteRenderer>();
  s.sprite = "plate.svg";  // 3x3 units of blue under the text
  s.sortingLayer = "Default";
  s.sortingOrder = 6;
  WorldText& t = AddText("Cry", {});
  t.sortingLayer = "Default";
  t.sortingOrder = 7;
  EXPECT_GT(Draw().count, 1500);
  t.sortingOrder = 5;
  EXPECT_EQ(Draw().count, 0);
  t.sortingLayer = "Foreground";
  EXPECT_GT(Draw().count, 1500);
}

TEST_F(WorldTextPixels, AnAnimatedScaleReusesAFewRastersAndEndsAtTheExactSize) {
  // The bubble's pop: from nothing to past full size and back to it.
  WorldText& t = AddText("Cry", {}, "妈妈！");
  t.size = {5, 1.5f};  // room to spare: the line never wraps on the way
  const Blob rest = Draw();
  std::set<int> rasters;
  for (int i = 0; i <= 40; ++i) {
    const float s = 1.15f * static_cast<float>(i) / 40.f;
    t.transform().SetLocalScale({s, s});
    // From half size up a step holds about a tenth more: the sizes drawn
    // there are all different, their rasters not.
    if (s >= 0.5f) rasters.insert(static_cast<int>(t.PixelSizes(100).raster));
    const Blob b = Draw();
    if (s > 0.2f) {
      EXPECT_NEAR(static_cast<float>(b.w()) / static_cast<float>(rest.w()), s, 0.06) << "scale " << s;
    }
  }
  EXPECT_LE(rasters.size(), 11u);  // 2^(1/8) steps over 0.5..1.15, of 23 sizes drawn
  t.transform().SetLocalScale({1, 1});
  const Blob back = Draw();
  EXPECT_EQ(back.w(), rest.w());
  EXPECT_EQ(back.count, rest.count);
}

TEST_F(WorldTextPixels, SizesAScenePutsInDrawOrShowNothingButNeverFail) {
  WorldText& t = AddText("Sign", {0, 0});
  const auto drawn = [&](float fontSize, Vec2 box) {
    t.fontSize = fontSize;
    t.size = box;
    return Draw().count;
  };
  EXPECT_EQ(drawn(0, {3, 1.5f}), 0);
  EXPECT_EQ(drawn(1, {0, 0}), 0);
  EXPECT_EQ(drawn(1e-6f, {3, 1.5f}), 0);
  EXPECT_EQ(drawn(1e30f, {1e30f, 1e30f}), 0);  // each glyph far past the screen
  EXPECT_GT(drawn(30, {1e30f, 1e30f}), 1500);   // 3000 px glyphs from the capped raster
  EXPECT_GT(drawn(1, {1e30f, 1e30f}), 1500);
}

struct SizeCase {
  const char* what;
  float fontSize, ppu;
  Vec2 scale;
  float shown, raster;
};

class WorldTextSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WorldTextSizes, RenderedAtTheSizeShownInStepsWhileScaled) {
  const SizeCase& c = GetParam();
  Engine e;
  GameObject& o = e.CreateObject("T");
  o.transform().SetLocalScale(c.scale);
  auto& t = o.AddComponent<WorldText>();
  t.fontSize = c.fontSize;
  const WorldText::Sizes s = t.PixelSizes(c.ppu);
  EXPECT_NEAR(s.shown, c.shown, 0.01f);
  EXPECT_EQ(s.raster, c.raster);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldTextSizes,
    ::testing::Values(SizeCase{"at rest, exact", 0.46f, 100, {1, 1}, 46, 46},
                      SizeCase{"camera closer", 0.46f, 150, {1, 1}, 69, 69},
                      SizeCase{"shrinking, the step above", 0.5f, 100, {0.95f, 0.95f}, 47.5f, 50},
                      SizeCase{"overshoot, two steps up", 0.5f, 100, {1.15f, 1.15f}, 57.5f, 59},
                      SizeCase{"mirrored", 0.5f, 100, {-1, 1}, 50, 50},
                      SizeCase{"squashed, the narrow side", 0.5f, 100, {2, 0.5f}, 25, 25},
                      SizeCase{"below a pixel", 0.5f, 100, {0.01f, 0.01f}, 0, 0},
                      SizeCase{"scale 0", 0.5f, 100, {0, 0}, 0, 0},
                      SizeCase{"huge, the raster capped", 100, 100, {1, 1}, 10000, 512},
                      SizeCase{"past all screens", 1e30f, 100, {1, 1}, 0, 0}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// ---- Scene files ------------------------------------------------------------

TEST(WorldTextScene, FieldsAreReadAndBadOnesNamed) {
  test::Game g;
  content::Instantiate(g.engine(), content::Registry::Game(), nlohmann::ordered_json::parse(R"({"objects": [
    {"name": "Sign", "components": [{"type": "WorldText", "text": "风<color=#e75952>大</color>",
      "fontSize": 0.4, "color": "#102030", "size": [2, 0.5], "alignment": "UpperLeft", "wrap": false,
      "bold": true, "sortingLayer": "Foreground", "sortingOrder": 3}]}]})"),
                       "scenes/Sign.json");
  const WorldText* t = g.Get<WorldText>("Sign");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "风<color=#e75952>大</color>");
  EXPECT_FLOAT_EQ(t->fontSize, 0.4f);
  EXPECT_EQ(t->color.ToHex(), Color::FromHex("#102030")->ToHex());
  EXPECT_EQ(t->size, (Vec2{2, 0.5f}));
  EXPECT_EQ(t->alignment, "UpperLeft");
  EXPECT_FALSE(t->wrap);
  EXPECT_TRUE(t->bold);
  EXPECT_EQ(t->sortingLayer, "Foreground");
  EXPECT_EQ(t->sortingOrder, 3);

  for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
           {"fontSize", "-1"}, {"size", "[1, -0.5]"}, {"alignment", "\"Middle\""}, {"text", "3"}}) {
    test::Game bad;
    const std::string doc = R"({"objects": [{"name": "Sign", "components": [{"type": "WorldText", ")" + field +
                            "\": " + value + "}]}]}";
    try {
      content::Instantiate(bad.engine(), content::Registry::Game(), nlohmann::ordered_json::parse(doc), "scenes/Bad.json");
      ADD_FAILURE() << field << " = " << value << " was taken";
    } catch (const ContentError& err) {
      const std::string msg = err.what();
      EXPECT_NE(msg.find("scenes/Bad.json"), std::string::npos) << msg;
      EXPECT_NE(msg.find("Sign"), std::string::npos) << msg;
      EXPECT_NE(msg.find(field), std::string::npos) << msg;
    }
  }
}

// ---- The cats' cry ---------------------------------------------------------

TEST(CatsCry, EveryCatInBothLevelsCriesForItsMother) {
  for (const char* scene : {"Level1", "Level2"}) {
    test::Game g;
    g.Load(scene);
    for (const char* cat : {"Cat1", "Cat2", "Fly", "EvilCat"}) {
      const std::string path = std::string("Cats/") + cat + "/CallMama/Text";
      const WorldText* t = g.Get<WorldText>(path);
      ASSERT_NE(t, nullptr) << scene << " " << path;
      EXPECT_EQ(t->text, "妈妈！") << scene << " " << path;
    }
  }
}

TEST_F(WorldTextPixels, TheCatsCryFitsInsideItsBubble) {
  // The shipped art and prefab, a camera at 200 px per unit on the bubble.
  test::Game g;
  Engine& ge = g.engine();
  ge.Get<Graphics>().SetDevice(device);
  GameObject& cam = ge.CreateObject("Cam");
  auto& c = cam.AddComponent<Camera>();
  c.orthographicSize = 1.8f;
  c.backgroundColor = *Color::FromHex("#44c55b");
  for (const char* prefab : {"Cat", "EvilCat", "Fly"}) {
    SCOPED_TRACE(prefab);
    GameObject& root = ge.CreateObject(prefab);
    (*content::Registry::Game().FindPrefab(prefab))(root);
    // Only the bubble, still and at full size: no controller to hide it, no pop.
    for (auto& comp : root.components()) comp->SetEnabled(false);
    GameObject* bubble = root.Find("CallMama");
    ASSERT_NE(bubble, nullptr);
    bubble->GetComponent<SimpleAnimation>()->SetEnabled(false);
    bubble->transform().SetPosition({0, 0});  // the bubble's centre at (640, 360)
    auto* cry = ge.FindIncludingInactive(std::string(prefab) + "/CallMama/Text")->GetComponent<WorldText>();
    ASSERT_NE(cry, nullptr);

    const auto frame = [&] {
      ge.Frame(0);
      ge.Get<Graphics>().Present();
      std::vector<uint32_t> px;
      int w = 0, h = 0;
      std::string err;
      EXPECT_TRUE(device->ReadPixels(px, w, h, &err)) << err;
      return px;
    };
    cry->text.clear();
    const std::vector<uint32_t> empty = frame();
    cry->text = "妈妈！";
    const std::vector<uint32_t> full = frame();
    // The box of the bubble's body: 0.1..1.7 x 0.1..0.8 of its 1.8 x 1.1
    // canvas from the top left, so x 460..780 and y 270..410 here.
    int inside = 0, outside = 0;
    for (int y = 0; y < 720; ++y)
      for (int x = 0; x < 1280; ++x) {
        const size_t i = static_cast<size_t>(y * 1280 + x);
        if (empty[i] == full[i]) continue;
        (x >= 460 && x < 780 && y >= 270 && y < 410 ? inside : outside) += 1;
      }
    EXPECT_GT(inside, 3000);
    EXPECT_EQ(outside, 0);
    ge.Destroy(root);
    ge.Frame(0);
  }
}

}  // namespace
}  // namespace wl
