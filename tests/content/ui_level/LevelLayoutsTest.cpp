// The level's UI layouts: they load with the names the level scenes refer to,
// their buttons are wired, nothing covers the controls on any screen shape,
// and the countdown and the pause panel work through the same input a player has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/Audio.h"
#include "engine/ContentError.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "engine/Window.h"
#include "fixture/GameFixture.h"
#include "game/menus/DidNotPlayButtonController.h"
#include "game/menus/GamePauser.h"
#include "game/plane/AlmostWinController.h"
#include "game/plane/FinishScreenController.h"
#include "game/plane/ReplayButtonController.h"
#include "game/plane/StartTimer.h"
#include "game/plane/WindforceTextUpdater.h"
#include "game/player/HUDCanvasController.h"
#include "render/SdlRenderDevice.h"

namespace wl {
namespace {

using nlohmann::ordered_json;

/// Each layout with the name of its root, which the scenes give their includes.
const std::pair<const char*, const char*> kLayouts[] = {
    {"HUDCanvas", "ui/level/ControlPanel.json"}, {"Countdown", "ui/level/Countdown.json"},
    {"GemCanvas", "ui/level/GemCounter.json"}, {"PauseButton", "ui/level/Pause.json"},      {"PausePanel", "ui/level/PausePanel.json"},
    {"FinishScreen", "ui/level/FinishScreen.json"}, {"AlmostWin", "ui/level/AlmostWin.json"}};

/// What a level puts around the layouts: a view of the course and the rebirth
/// offer's panel, which the pause button hides and shows again.
ordered_json Stage(bool withWorld) {
  ordered_json objects = ordered_json::array();
  if (withWorld) {
    objects.push_back(ordered_json::parse(R"(
      { "name": "MainCamera", "components": [ { "type": "Camera", "orthographicSize": 5, "backgroundColor": "#8fd3f4" } ] })"));
    objects.push_back(ordered_json::parse(R"(
      { "name": "Buildings", "position": [0, -0.95],
        "components": [ { "type": "SpriteRenderer", "sprite": "background/level1_buildings.svg", "sortingLayer": "Background" } ] })"));
    for (int i = -2; i <= 2; ++i)
      objects.push_back({{"name", "G" + std::to_string(i + 2)},
                         {"position", {4.0 * i, -4.23}},
                         {"components", {{{"type", "SpriteRenderer"}, {"sprite", "ground/level1_ground.svg"}}}}});
    objects.push_back(ordered_json::parse(R"(
      { "name": "Boy", "position": [0, -2.8],
        "components": [ { "type": "SpriteRenderer", "sprite": "player/greenhatboy/idle_0.svg", "sortingOrder": 2 } ] })"));
    objects.push_back(ordered_json::parse(R"(
      { "name": "Plane", "position": [2.5, 1.2], "rotation": 6,
        "components": [ { "type": "SpriteRenderer", "sprite": "plane/plane.svg", "sortingLayer": "Foreground" } ] })"));
  }
  objects.push_back(ordered_json::parse(R"({ "name": "RebirthConfirm", "active": false })"));
  for (auto& [name, file] : kLayouts) objects.push_back({{"name", name}, {"layout", file}});
  return {{"objects", objects}};
}

void Build(test::Game& g, bool withWorld = false) {
  g.engine().Get<UI>();  // as the game has it from the start, so keys reach the buttons from the first frame
  content::Instantiate(g.engine(), content::Registry::Game(), Stage(withWorld), "ui-stage");
}

TEST(LevelLayouts, LoadWithTheNamesTheLevelsReferTo) {
  test::Game g;
  ASSERT_NO_THROW(Build(g));

  // What the scenes point their world objects at.
  ASSERT_NE(g.Get<HUDCanvasController>("HUDCanvas"), nullptr);
  ASSERT_NE(g.Get<Canvas>("HUDCanvas"), nullptr);
  for (const char* b : {"Jump", "Blow"}) {
    SCOPED_TRACE(b);
    ASSERT_NE(g.Get<Button>(b), nullptr);
    ASSERT_NE(g.Get<EventTrigger>(b), nullptr);
    EXPECT_FALSE(g.Get<KeyBinding>(b)->keys.empty());
  }
  EXPECT_EQ(g.Get<Text>("Distance")->text, "路程：0");
  EXPECT_EQ(g.Get<Text>("Score")->text, "分数：0");
  EXPECT_EQ(g.Get<Text>("Windforce")->text.rfind("风力：", 0), 0u);
  EXPECT_NE(g.Get<WindforceTextUpdater>("Windforce"), nullptr);
  EXPECT_NE(g.Get<RectTransform>("GemInGame"), nullptr);
  ASSERT_NE(g.Get<StartTimer>("Countdown"), nullptr);
  EXPECT_NE(g.Get<Text>("Countdown"), nullptr);
  EXPECT_NE(g.Get<Shadow>("Countdown"), nullptr);
  EXPECT_NE(g.Get<DidNotPlayButtonController>("PauseButton"), nullptr);
  EXPECT_NE(g.Get<GamePauser>("PauseButton"), nullptr);
  EXPECT_NE(g.Get<Button>("PauseButton"), nullptr);
  EXPECT_NE(g.Get<FinishScreenController>("FinishScreen"), nullptr);
  EXPECT_NE(g.Get<CanvasGroup>("FinishScreen"), nullptr);
  EXPECT_NE(g.Get<ReplayButtonController>("FinishScreen/Replay"), nullptr);
  EXPECT_NE(g.Get<AlmostWinController>("AlmostWin"), nullptr);

  // Panels wait to be shown.
  for (const char* p : {"PausePanel", "FinishScreen", "AlmostWin"}) EXPECT_FALSE(g.Find(p)->activeSelf()) << p;

  // The references among the layouts are filled; those to the world are left to the scene.
  auto* hud = g.Get<HUDCanvasController>("HUDCanvas");
  EXPECT_EQ(hud->powerBar.get(), g.Find("PowerBar"));
  EXPECT_EQ(g.Get<Image>("PowerBar")->fillAmount, 0.f);
  EXPECT_FALSE(hud->plane);
  auto* pauser = g.Get<GamePauser>("PauseButton");
  EXPECT_EQ(pauser->blowButton.get(), g.Get<Button>("Blow"));
  EXPECT_EQ(pauser->jumpButton.get(), g.Get<Button>("Jump"));
  auto* pause = g.Get<DidNotPlayButtonController>("PauseButton");
  EXPECT_EQ(pause->ExitOrQuitButtons.get(), g.Find("PausePanel"));
  EXPECT_EQ(pause->pauser.get(), pauser);
  EXPECT_EQ(pause->rebirthConfirm.get(), g.Find("RebirthConfirm"));
  auto* timer = g.Get<StartTimer>("Countdown");
  EXPECT_EQ(timer->didNotPlayButton.get(), g.Get<Button>("PauseButton"));
  EXPECT_TRUE(timer->countSound && timer->goSound);
  EXPECT_FALSE(timer->plane);
  EXPECT_EQ(g.Get<FinishScreenController>("FinishScreen")->finishScoreText.get(), g.Get<Text>("FinishScore"));
}

TEST(LevelLayouts, ALayoutWithoutItsNeighboursNamesWhatIsMissing) {
  // The pause button switches the control buttons, so it cannot come alone.
  test::Game g;
  const ordered_json doc = {{"objects", {{{"name", "PauseButton"}, {"layout", "ui/level/Pause.json"}}}}};
  try {
    content::Instantiate(g.engine(), content::Registry::Game(), doc, "alone");
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("ExitOrQuitButtons"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("PausePanel"), std::string::npos) << e.what();
  }
}

/// Every "Object.Method" bound to a button or trigger, with where it sits.
std::vector<std::pair<GameObject*, std::string>> Bindings(Engine& e) {
  std::vector<std::pair<GameObject*, std::string>> out;
  for (GameObject* o : e.objects()) {
    if (auto* b = o->GetComponent<Button>())
      for (auto& s : b->onClick.bindings) out.emplace_back(o, s);
    if (auto* t = o->GetComponent<EventTrigger>()) {
      for (auto& s : t->onPointerDown.bindings) out.emplace_back(o, s);
      for (auto& s : t->onPointerUp.bindings) out.emplace_back(o, s);
    }
  }
  return out;
}

TEST(LevelLayouts, EveryButtonReachesAHandler) {
  test::Game g;
  Build(g);
  const auto all = Bindings(g.engine());
  // Jump and blow down and up, pause, three in the panel, two on each end panel, the
  // nurse's button; the settings button and the settings window's twelve (sound, four
  // volume steps, five keys, the reset of the keys, back).
  EXPECT_EQ(all.size(), 26u);
  for (auto& [o, b] : all) EXPECT_TRUE(detail::InvokeBinding(*o, b, {})) << o->name() << ": " << b;
  for (const std::string& m : g.log) EXPECT_EQ(m.find("UI binding"), std::string::npos) << m;
}

struct Shape {
  const char* name;
  float w, h;
};

/// The controls a thumb or a glance must reach, per screen: each lies inside
/// the view, is hit at its centre, and overlaps no other.
TEST(LevelLayouts, ControlsStayApartAndReachableOnEveryScreenShape) {
  const Shape shapes[] = {{"16:9", 1280, 720}, {"4:3 tablet", 1024, 768}, {"20:9 phone", 2400, 1080},
                          {"small 5:3", 800, 480}, {"19.5:9 phone", 1170, 540}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    test::Game g;
    Build(g);
    auto& ui = g.engine().Get<UI>();
    ui.SetFallbackView({0, 0, s.w, s.h});
    g.Steps(1);

    struct Group {
      std::vector<const char*> items;
      const char* open;  ///< the panel that has to be shown first, or nullptr
    };
    const Group groups[] = {
        {{"HUDCanvas/Stats", "GemCanvas/GemInGame", "HUDCanvas/Jump", "HUDCanvas/Blow", "HUDCanvas/PowerBarFrame",
          "PauseButton/Icon", "PauseButton/KeyLabel", "HUDCanvas/Jump/KeyLabel", "HUDCanvas/Blow/KeyLabel",
          "HUDCanvas/NurseUI/NurseButton"},
         nullptr},
        {{"PausePanel/Panel/Title", "PausePanel/Back", "PausePanel/Quit", "PausePanel/Exit"}, "PausePanel"},
        {{"FinishScreen/Panel/Ribbon", "FinishScreen/Panel/Trophy", "FinishScreen/Panel/FinishScore",
          "FinishScreen/Back", "FinishScreen/Replay"}, "FinishScreen"},
        {{"AlmostWin/Panel/Ribbon/Title", "AlmostWin/Panel/Message", "AlmostWin/Back", "AlmostWin/Restart"}, "AlmostWin"},
    };
    for (const Group& grp : groups) {
      if (grp.open) {
        g.Find(grp.open)->SetActive(true);
        g.Steps(40);  // past any fade-in
      }
      std::vector<PixelRect> rects;
      for (const char* path : grp.items) {
        GameObject* o = g.Find(path);
        ASSERT_NE(o, nullptr) << path;
        const PixelRect r = ui.PixelRectOf(*o);
        EXPECT_GT(r.w, 0) << path;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= s.w + 0.5f && r.y + r.h <= s.h + 0.5f)
            << path << " leaves the view: " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        for (size_t i = 0; i < rects.size(); ++i) {
          const PixelRect& q = rects[i];
          const bool apart = r.x >= q.x + q.w || q.x >= r.x + r.w || r.y >= q.y + q.h || q.y >= r.y + r.h;
          EXPECT_TRUE(apart) << path << " overlaps " << grp.items[i];
        }
        rects.push_back(r);
        if (o->GetComponent<Selectable>() || o->GetComponent<EventTrigger>() || std::string(path) == "PauseButton/Icon") {
          GameObject* hit = ui.HitTest({r.x + r.w / 2, r.y + r.h / 2});
          bool inside = false;
          for (GameObject* h = hit; h && !inside; h = h->parent()) inside = h == o;
          EXPECT_TRUE(inside) << path << " is covered by " << (hit ? hit->name() : std::string("nothing"));
        }
      }
      if (grp.open) g.Find(grp.open)->SetActive(false);
    }
    // Big enough for a thumb: about a fifth of the screen's height.
    EXPECT_GE(ui.PixelRectOf(*g.Find("Jump")).h, 0.2f * s.h);
  }
}

void Tap(test::Game& g, const char* key) {
  auto& in = g.engine().Get<Input>();
  in.KeyDown(key);
  g.Steps(1);
  in.KeyUp(key);
  g.Steps(1);
}

TEST(LevelLayouts, TheCountdownWakesThePauseButtonAndThePanelFreezesTheGame) {
  test::Game g;
  Build(g);
  auto* pauseButton = g.Get<Button>("PauseButton");
  g.Steps(2);
  EXPECT_FALSE(pauseButton->interactable);
  Tap(g, "Escape");
  EXPECT_FALSE(g.Find("PausePanel")->activeSelf()) << "the pause key works before the go signal";

  // The digits are art; the text itself shows only the go signal, in its green shadow.
  g.Steps(30);
  EXPECT_TRUE(g.Find("Countdown/Digit")->activeSelf());
  EXPECT_EQ(g.Get<Text>("Countdown")->text, "3");
  EXPECT_EQ(g.Get<Text>("Countdown")->color.a, 0.f);
  ASSERT_TRUE(g.Until([&] { return g.Get<Text>("Countdown")->text == "*初花*"; }, 3));
  g.Steps(1);
  EXPECT_FALSE(g.Find("Countdown/Digit")->activeSelf());
  EXPECT_EQ(g.Get<Text>("Countdown")->color.a, 1.f);
  EXPECT_EQ(g.Get<Shadow>("Countdown")->effectColor.a, 1.f);
  EXPECT_TRUE(pauseButton->interactable);

  // The pause key opens the panel and stops the clock; the controls go dark.
  g.Find("RebirthConfirm")->SetActive(true);
  Tap(g, "Escape");
  EXPECT_TRUE(g.Find("PausePanel")->activeSelf());
  EXPECT_FALSE(g.Find("RebirthConfirm")->activeSelf());
  EXPECT_EQ(g.engine().time().timeScale, 0.f);
  EXPECT_FALSE(pauseButton->interactable);
  for (const char* b : {"Jump", "Blow"}) {
    EXPECT_FALSE(g.Get<Button>(b)->interactable) << b;
    EXPECT_FALSE(g.Get<EventTrigger>(b)->enabled()) << b;
  }
  const auto frozen = g.engine().time().time;
  g.Steps(100);
  EXPECT_EQ(g.engine().time().time, frozen);
  EXPECT_NE(g.Find("Countdown"), nullptr) << "the countdown must wait while paused";

  // The same key, or the back button, returns to the game.
  Tap(g, "Escape");
  EXPECT_FALSE(g.Find("PausePanel")->activeSelf());
  EXPECT_TRUE(g.Find("RebirthConfirm")->activeSelf());
  EXPECT_EQ(g.engine().time().timeScale, 1.f);
  EXPECT_TRUE(pauseButton->interactable);
  EXPECT_TRUE(g.Get<Button>("Blow")->interactable);
  ASSERT_TRUE(g.Click("PauseButton"));
  ASSERT_TRUE(g.Click("PausePanel/Back"));
  EXPECT_FALSE(g.Find("PausePanel")->activeSelf());
  EXPECT_EQ(g.engine().time().timeScale, 1.f);

  // A second after the go signal the countdown is gone, with everything it showed.
  EXPECT_TRUE(g.Until([&] { return g.Find("Countdown") == nullptr; }, 1.2));
}

TEST(LevelLayouts, TheFinishScreenFadesInBeforeItsBackButtonAnswers) {
  test::Game g;
  Build(g);
  g.Find("FinishScreen")->SetActive(true);
  g.Steps(1);
  auto* group = g.Get<CanvasGroup>("FinishScreen");
  EXPECT_LT(group->alpha, 1.f);
  EXPECT_EQ(g.Get<Text>("FinishScore")->text, FinishScreenController::ScoreText(0));
  EXPECT_TRUE(g.Until([&] { return group->alpha == 1.f; }, 1.5));
}

// ---- Looks -------------------------------------------------------------------

/// What a picture holds, as 0xAARRGGBB from the top row down.
struct Picture {
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

/// Where two pictures of one size differ: how many pixels, and their bounds.
struct Change {
  int count = 0;
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

Change Compare(const Picture& a, const Picture& b) {
  Change c;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      if (a.At(x, y) != b.At(x, y)) {
        ++c.count;
        c.minX = std::min(c.minX, x);
        c.maxX = std::max(c.maxX, x);
        c.minY = std::min(c.minY, y);
        c.maxY = std::max(c.maxY, y);
      }
  return c;
}

int Brightness(uint32_t argb) { return ((argb >> 16) & 0xff) + ((argb >> 8) & 0xff) + (argb & 0xff); }

/// The level's screens at the moments that matter, drawn and looked at: the
/// sky in the level's colour, each panel drawn where its layout puts it (what
/// changes when it is hidden lies inside its rectangle and fills a good part
/// of it) and each text drawn (clearing it changes pixels in its place). With
/// WINDLOFT_UI_SHOTS naming a folder, the pictures are also saved there for a
/// person to look at.
TEST(LevelLayoutsLook, TheScreensShowTheSkyThePanelsInPlaceAndTheirTexts) {
  const char* shots = std::getenv("WINDLOFT_UI_SHOTS");
  if (shots && *shots) std::filesystem::create_directories(shots);

  test::Game g;
  OffscreenOptions oo;
  oo.artRoot = g.engine().Get<Assets>().PathOf("art");
  std::string error;
  auto device = CreateOffscreenDevice(oo, &error);
  if (!device) GTEST_SKIP() << "no offscreen drawing here: " << error;
  auto* sdl = dynamic_cast<SdlRenderDevice*>(device.get());
  ASSERT_NE(sdl, nullptr);
  auto& graphics = g.engine().Get<Graphics>();
  auto& ui = g.engine().Get<UI>();
  graphics.SetDevice(device.get());
  ui.SetDevice(device.get());
  graphics.SetDrawing(false);
  ui.drawInEndFrame = false;
  Build(g, /*withWorld=*/true);

  // Two frames of each picture: a tint or a text's alpha that holds is baked
  // into its pixels on its second frame, which may differ from the first by
  // a shade.
  auto draw = [&] {
    graphics.SetDrawing(true);
    for (int i = 0; i < 2; ++i) {
      graphics.DrawCameras();
      ui.Draw(*device);
      device->Present();
    }
    graphics.SetDrawing(false);
    Picture p;
    std::string err;
    EXPECT_TRUE(sdl->ReadPixels(p.px, p.w, p.h, &err)) << err;
    return p;
  };
  auto shot = [&](const std::string& name) {
    const Picture p = draw();
    if (shots && *shots) {
      std::string err;
      EXPECT_TRUE(device->SaveScreenshot((std::filesystem::path(shots) / (name + ".png")).string(), &err)) << err;
    }
    return p;
  };
  // What hiding `path` (its image, where it has one, so that labels below a
  // button stay) changes lies in its rectangle (a shadow's few pixels aside)
  // and covers at least `share` of it.
  auto inPlace = [&](const Picture& shown, const std::string& path, float share) -> Change {
    SCOPED_TRACE(path);
    GameObject* o = g.Find(path);
    EXPECT_NE(o, nullptr);
    if (!o) return Change{};
    const PixelRect r = ui.PixelRectOf(*o);
    Image* image = o->GetComponent<Image>();
    if (image) image->SetEnabled(false);
    else o->SetActive(false);
    const Change c = Compare(shown, draw());
    if (image) image->SetEnabled(true);
    else o->SetActive(true);
    EXPECT_GT(c.count, 0) << "nothing of it is drawn";
    if (c.count == 0) return c;
    constexpr float kSlack = 4;
    EXPECT_GE(c.minX, r.x - kSlack);
    EXPECT_GE(c.minY, r.y - kSlack);
    EXPECT_LE(c.maxX, r.x + r.w + kSlack);
    EXPECT_LE(c.maxY, r.y + r.h + kSlack);
    EXPECT_GE(c.count, share * r.w * r.h);
    return c;
  };
  // Clearing the text at `path` changes pixels, all of them near its rectangle.
  auto textShown = [&](const Picture& shown, const std::string& path) {
    SCOPED_TRACE(path);
    Text* t = g.Get<Text>(path);
    ASSERT_NE(t, nullptr);
    ASSERT_FALSE(t->text.empty());
    const std::string words = t->text;
    const PixelRect r = ui.PixelRectOf(t->gameObject());
    t->SetText("");
    const Change c = Compare(shown, draw());
    t->SetText(words);
    EXPECT_GE(c.count, 100) << "too few of its pixels: " << c.count;
    constexpr float kSlack = 6;
    EXPECT_GE(c.minX, r.x - kSlack);
    EXPECT_GE(c.minY, r.y - kSlack);
    EXPECT_LE(c.maxX, r.x + r.w + kSlack);
    EXPECT_LE(c.maxY, r.y + r.h + kSlack);
  };
  // The top middle of the view, where no panel and no building reaches.
  const int skyX = 640, skyY = 6;
  const uint32_t sky = 0xff8fd3f4;

  g.Steps(35);
  Picture p = shot("1-countdown-3");
  EXPECT_EQ(p.At(skyX, skyY), sky);
  inPlace(p, "Countdown/Digit", 0.2f);
  // The control panel's parts, each in its part of the 1280 x 720 view:
  // left, middle or right (-1, 0, 1), top or bottom (-1, 1).
  const struct {
    const char* path;
    int across, down;
  } panels[] = {{"Stats", -1, -1}, {"PauseButton/Icon", 1, -1}, {"Jump", -1, 1}, {"Blow", 1, 1}, {"PowerBarFrame", 0, 1}};
  for (const auto& panel : panels) {
    SCOPED_TRACE(panel.path);
    const Change c = inPlace(p, panel.path, 0.3f);
    if (c.count == 0) continue;
    const float x = (c.minX + c.maxX) / 2.f, y = (c.minY + c.maxY) / 2.f;
    if (panel.across < 0) EXPECT_LT(x, 1280 / 3.f);
    if (panel.across == 0) EXPECT_NEAR(x, 640, 1280 / 6.f);
    if (panel.across > 0) EXPECT_GT(x, 2 * 1280 / 3.f);
    if (panel.down < 0) EXPECT_LT(y, 720 / 3.f);
    if (panel.down > 0) EXPECT_GT(y, 2 * 720 / 3.f);
  }
  for (const char* text : {"Distance", "Score", "Windforce", "HUDCanvas/Jump/KeyLabel", "HUDCanvas/Blow/KeyLabel"}) textShown(p, text);

  ASSERT_TRUE(g.Until([&] { return g.Get<Text>("Countdown")->text == "*初花*"; }, 3));
  g.Steps(6);
  p = shot("2-go");
  EXPECT_EQ(p.At(skyX, skyY), sky);
  textShown(p, "Countdown");

  g.Seconds(1.2);
  g.Get<Image>("PowerBar")->fillAmount = 0.6f;
  g.Get<Button>("Jump")->interactable = false;  // as in the air
  ui.PressByPath("Blow");
  p = shot("3-playing");
  EXPECT_EQ(p.At(skyX, skyY), sky);
  inPlace(p, "PowerBar", 0.3f);
  ui.ReleaseByPath("Blow");
  g.Steps(1);

  ASSERT_TRUE(g.Click("PauseButton"));
  g.Steps(1);
  p = shot("4-paused");
  // The course goes dim behind the panel.
  EXPECT_LT(Brightness(p.At(skyX, skyY)), Brightness(sky));
  for (const char* panel : {"PausePanel/Panel", "PausePanel/Back", "PausePanel/Quit", "PausePanel/Exit"})
    inPlace(p, panel, 0.3f);
  for (const char* text : {"PausePanel/Panel/Title", "PausePanel/Back/Label", "PausePanel/Quit/Label"}) textShown(p, text);
  ASSERT_TRUE(g.Click("PausePanel/Back"));
  g.Steps(1);

  g.Find("FinishScreen")->SetActive(true);
  g.Seconds(1);
  g.Get<Text>("FinishScore")->SetText(FinishScreenController::ScoreText(57));
  p = shot("5-finish");
  textShown(p, "FinishScore");
  g.Find("FinishScreen")->SetActive(false);
  g.Find("AlmostWin")->SetActive(true);
  g.Seconds(1);
  shot("6-almost-win");
}

}  // namespace
}  // namespace wl
