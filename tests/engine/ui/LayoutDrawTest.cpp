// Where UI lands on views of other sizes, and what it asks the device to draw.
#include <algorithm>
#include <cmath>

#include "engine/ui/UIFixture.h"

namespace wl::uitest {
namespace {

// Checks where UI rects land in output pixels and what a frame hands to the recording device.
// Objects go under the fixture's canvas or a second one, and PixelRectOf, ScaleOf and HitTest
// answer from them without a frame, while draws appear only after Frame(). Layout counts y up from
// the bottom and pixels count it down from the top, which is why expected values read 720 - y. The
// recorder accumulates, so a test must Reset the device before it judges a later frame.
class LayoutDraw : public UIFixture {};

void ExpectRect(const PixelRect& got, const PixelRect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.w, want.w, 1e-3);
  EXPECT_NEAR(got.h, want.h, 1e-3);
}

TEST_F(LayoutDraw, CanvasScalesFromTheReferenceToViewsOfOtherSizes) {
  // A pause button in the top-right corner, a panel inset 10 from every edge, a centred title.
  GameObject& pause = engine.CreateObject("Pause", canvas);
  auto& prt = pause.AddComponent<RectTransform>();
  prt.AnchorAt({1, 1}, {-10, -10}, {100, 50});
  pause.AddComponent<Image>();
  GameObject& panel = engine.CreateObject("Panel", canvas);
  auto& panelRt = panel.AddComponent<RectTransform>();
  panelRt.Stretch();
  panelRt.sizeDelta = {-20, -20};
  GameObject& title = engine.CreateObject("Title", canvas);
  title.AddComponent<RectTransform>().sizeDelta = {400, 60};
  title.AddComponent<Text>().text = "暂停";

  struct Case {
    PixelRect view;
    float scale;  // expected output pixels per reference pixel
  };
  for (const Case& c : {Case{{0, 0, 1280, 720}, 1}, Case{{0, 40, 640, 360}, 0.5f}, Case{{100, 0, 1920, 1080}, 1.5f},
                        // The smallest window there is.
                        Case{{0, 0, 320, 180}, 0.25f},
                        // Another shape: the scale sits between the width's and the height's.
                        Case{{0, 0, 1000, 1000}, 1000 / std::sqrt(1280.f * 720.f)}}) {
    SCOPED_TRACE(::testing::Message() << c.view.w << "x" << c.view.h);
    device.viewRect = c.view;
    const PixelRect v = c.view;
    const float s = c.scale;
    EXPECT_NEAR(ui.ScaleOf(pause), s, 1e-4);
    ExpectRect(ui.PixelRectOf(pause), {v.x + v.w - 110 * s, v.y + 10 * s, 100 * s, 50 * s});
    ExpectRect(ui.PixelRectOf(panel), {v.x + 10 * s, v.y + 10 * s, v.w - 20 * s, v.h - 20 * s});
    ExpectRect(ui.PixelRectOf(title), {v.x + v.w / 2 - 200 * s, v.y + v.h / 2 - 30 * s, 400 * s, 60 * s});
    EXPECT_EQ(ui.HitTest({v.x + v.w - 60 * s, v.y + 35 * s}), &pause);
    EXPECT_EQ(ui.HitTest({v.x + v.w - 5 * s, v.y + 35 * s}), nullptr);

    device.Reset();
    Frame();
    ASSERT_EQ(device.texts.size(), 1u);
    EXPECT_NEAR(device.texts[0].pixelSize, 24 * s, 1e-3);
    // Small text is rendered at twice its size (at most the reference's) and
    // drawn scaled down, so whole-pixel glyphs do not break its lines anew.
    EXPECT_FLOAT_EQ(device.texts[0].rasterSize, s < 1 ? std::min(24.f, std::round(48 * s)) : 0);
  }
}

TEST_F(LayoutDraw, ChildrenFollowTheParentsOffsetAndScale) {
  GameObject& card = Box("Card", {640, 360}, {200, 100});
  GameObject& badge = engine.CreateObject("Badge", &card);
  badge.AddComponent<RectTransform>().AnchorAt({1, 1}, {0, 0}, {20, 20});
  badge.AddComponent<Image>();
  // The card spans x 540..740 and y 310..410, so a badge of 20 in its top-right corner starts at x
  // 720.
  ExpectRect(ui.PixelRectOf(badge), {720, 720 - 410, 20, 20});

  // The gem counter's pop: scaled about its centre, children with it; moved by its transform.
  card.transform().SetLocalScale({2, 2});
  card.transform().SetLocalPosition({10, -5});
  // The centre moves to (650, 355) and the size doubles, giving x 450..850 and y 255..455. The
  // badge doubles too and keeps to the corner: 850 - 40 = 810.
  ExpectRect(ui.PixelRectOf(card), {450, 720 - 455, 400, 200});
  ExpectRect(ui.PixelRectOf(badge), {810, 720 - 455, 40, 40});
}

TEST_F(LayoutDraw, DrawsInCanvasOrderWithFillAlphaTintAndShadow) {
  // The top canvas is created first but sorts later.
  GameObject& top = engine.CreateObject("Top");
  top.AddComponent<Canvas>().sortingOrder = 5;
  Box("Popup", {640, 360}, {400, 300}, &top);

  GameObject& hud = engine.CreateObject("HUD", canvas);
  auto& fade = hud.AddComponent<CanvasGroup>();
  fade.alpha = 0.5f;
  GameObject& bar = Box("Bar", {640, 360}, {200, 20}, &hud);
  auto& barImage = *bar.GetComponent<Image>();
  barImage.fillAmount = 0.25f;
  barImage.color = {1, 0, 0, 0.8f};
  GameObject& plain = engine.CreateObject("Plain", &hud);
  plain.AddComponent<RectTransform>().AnchorAt({0, 0}, {0, 0}, {100, 40});
  auto& plainImage = plain.AddComponent<Image>();
  plainImage.fillAmount = 0.5f;
  plainImage.color = {0, 0, 1, 1};
  Counts jumpCounts;
  GameObject& jump = Control("Jump", {100, 100}, jumpCounts, &hud);
  SetControl(jump, false);
  GameObject& timer = engine.CreateObject("Timer", &hud);
  timer.AddComponent<RectTransform>().sizeDelta = {200, 80};
  auto& timerText = timer.AddComponent<Text>();
  timerText.text = "<color=#44c55b>初花</color>";
  timerText.alignment = "UpperRight";
  timer.AddComponent<Shadow>().effectColor = {68 / 255.f, 197 / 255.f, 91 / 255.f, 1};
  GameObject& hidden = Box("Hidden", {10, 10}, {5, 5}, &hud);
  hidden.SetActive(false);

  Frame();
  // Bar, Plain, Jump and Timer come in creation order. Plain has no sprite and so arrives as
  // "fill"; the inactive Hidden is missing.
  EXPECT_EQ(device.order,
            (std::vector<std::string>{"Bar.svg", "fill", "Jump.svg", "<color=#44c55b>初花</color>", "Popup.svg"}));

  const ImageDraw* b = device.Image("Bar.svg");
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->fill, 0.25f);
  EXPECT_FLOAT_EQ(b->dst.w, 200) << "the device cuts the fill; the rect stays whole";
  // The image's own alpha times the group's: 0.8 * 0.5.
  EXPECT_NEAR(b->tint.a, 0.4f, 1e-6);
  EXPECT_FLOAT_EQ(b->tint.r, 1);

  ASSERT_EQ(device.fills.size(), 1u);
  EXPECT_FLOAT_EQ(device.fills[0].first.w, 50) << "a plain fill is cut here";
  EXPECT_FLOAT_EQ(device.fills[0].second.a, 0.5f);

  const ImageDraw* j = device.Image("Jump.svg");
  ASSERT_NE(j, nullptr);
  const Color dim = jump.GetComponent<Button>()->disabledColor;
  EXPECT_FLOAT_EQ(j->tint.r, dim.r);
  EXPECT_FLOAT_EQ(j->tint.a, dim.a * 0.5f);

  ASSERT_EQ(device.texts.size(), 1u);
  const TextDraw& t = device.texts[0];
  EXPECT_EQ(t.alignX, 2);
  EXPECT_EQ(t.alignY, 0);
  EXPECT_TRUE(t.shadow);
  EXPECT_NEAR(t.shadowColor.g, 197 / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(t.shadowColor.a, 0.5f);
  EXPECT_EQ(t.shadowOffset, (Vec2{1, -1}));

  // The popup's canvas is on top for pointers too; while pressed, the jump button shows it.
  EXPECT_EQ(ui.HitTest(Px({640, 360})), top.Find("Popup"));
  SetControl(jump, true);
  input.PointerDown(1, Px({100, 100}));
  // Image() returns the first match, so draws left from the earlier frame would yield the disabled
  // tint instead of the pressed one.
  device.Reset();
  Frame();
  const Color pressed = jump.GetComponent<Button>()->pressedColor;
  EXPECT_FLOAT_EQ(device.Image("Jump.svg")->tint.r, pressed.r);
}

}  // namespace
}  // namespace wl::uitest
