// The start screen's menus as a player meets them: the panels, the guarded
// exit on each kind of channel, the sound switch, the about page's hidden
// button and the trembling title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Audio.h"
#include "engine/Bridge.h"
#include "engine/UI.h"
#include "game/channel/ChannelKit.h"
#include "game/menus/FontsController.h"
#include "game/menus/MainCanvasController.h"
#include "game/progress/Global.h"

namespace wl::test {
namespace {

constexpr const char* kMain = "StartCanvas/MainCanvas";
constexpr const char* kExitMessage = "StartCanvas/MainCanvas/ExitMessage";

// Buttons are pressed by name through one launch, and both sides of each switch from the main menu
// to level select are checked, so a panel that opens on top of one left open fails too.
TEST(StartMenusTest, PanelsSwitchByTheirButtonsAndTheLevelsLoad) {
  Launched l;
  l.StartScreen();
  EXPECT_TRUE(l.Shown(kMain));
  EXPECT_TRUE(l.game.platform().device().ScreenKeptOn());
  l.Click("StartButton");
  EXPECT_FALSE(l.Shown(kMain));
  EXPECT_TRUE(l.Shown("StartCanvas/LevelSelectCanvas"));
  l.Click("LevelBackButton");
  EXPECT_TRUE(l.Shown(kMain));
  EXPECT_FALSE(l.Shown("StartCanvas/LevelSelectCanvas"));
  l.Click("AboutButton");
  EXPECT_TRUE(l.Shown("StartCanvas/AboutCanvas"));
  l.Click("AboutBackButton");
  EXPECT_TRUE(l.Shown(kMain));

  // A round ends inside a level, so the next has to load the start screen again before its buttons
  // can be pressed. The button's name is built from the scene's: "Level1" gives "Level1Button".
  for (const char* level : {"Level1", "Level2"}) {
    l.StartScreen();
    l.Click("StartButton");
    l.Click((std::string(level) + "Button").c_str());
    l.game.Steps(1);
    EXPECT_EQ(l.engine().activeSceneName(), level);
  }
}

TEST(StartMenusTest, TheTutorialButtonLoadsTheTutorial) {
  Launched l;
  l.StartScreen();
  l.Click("TutorButton");
  l.game.Steps(2);
  EXPECT_EQ(l.engine().activeSceneName(), "Tutor");
}

TEST(StartMenusTest, ExitWantsASecondPressWithinTwoSeconds) {
  struct Case {
    const char* name;
    double pause;      // seconds between the two presses
    bool aboutBetween; // the about page opened and closed in between
    bool quits;
  };
  // The waits lie on both sides of the two-second limit, 1.9 s just inside and 2.5 s outside. The
  // last case waits only 0.5 s, so there the visit to the about page alone must cancel the first
  // press.
  for (const Case& c : {Case{"again after 1 s", 1.0, false, true}, Case{"again after 1.9 s", 1.9, false, true},
                        Case{"again after 2.5 s", 2.5, false, false}, Case{"about page between", 0.5, true, false}}) {
    SCOPED_TRACE(c.name);
    Launched l;
    l.StartScreen();
    l.Click("ExitButton");
    EXPECT_TRUE(l.Shown(kExitMessage));
    if (c.aboutBetween) {
      l.Click("AboutButton");
      l.Click("AboutBackButton");
      EXPECT_FALSE(l.Shown(kExitMessage));
    }
    l.game.Seconds(c.pause);
    // The message shows exactly as long as a second press would still quit: after 1.9 s it is
    // there, after 2.5 s it is gone, and after the about page it stays gone although only 0.5 s
    // have passed.
    EXPECT_EQ(l.Shown(kExitMessage), c.pause < 2 && !c.aboutBetween);
    l.Click("ExitButton");
    EXPECT_EQ(l.engine().quitRequested(), c.quits);
    // A press that came too late counts as a new first press, so one more press half a second
    // later has to quit.
    if (!c.quits) {
      EXPECT_TRUE(l.Shown(kExitMessage)) << "the late press must ask again";
      l.game.Seconds(0.5);
      l.Click("ExitButton");
      EXPECT_TRUE(l.engine().quitRequested());
    }
  }
}

TEST(StartMenusTest, OnTheOppoBuildTheChannelsDialogDecidesTheExit) {
  Launched l("com.norq.windloft.nearme.gamecenter");
  l.StartScreen();
  // Two quick presses would already quit the default build; here each press must go to the bridge
  // as a call of its own and leave the game running.
  for (int i = 0; i < 3; ++i) l.Click("ExitButton");
  EXPECT_FALSE(l.engine().quitRequested());
  EXPECT_FALSE(l.Shown(kExitMessage));
  EXPECT_EQ(l.bridge().calls(), (std::vector<std::string>(3, "OppoExit")));
  EXPECT_TRUE(l.bridge().exitDialogShowing());
  l.Click(ChannelBridge::kCancelButtonName);
  // The wait after the cancel gives a delayed quit time to show itself.
  l.game.Seconds(3);
  EXPECT_FALSE(l.engine().quitRequested());
  l.Click("ExitButton");
  l.Click(ChannelBridge::kConfirmButtonName);
  EXPECT_TRUE(l.engine().quitRequested());
}

// The inner block destroys the first launch before the second is made. It ends with the sound
// switched off, so the "on" found afterwards must come from the new launch and not from a state
// left as it was.
TEST(StartMenusTest, TheSoundSwitchHoldsAcrossScenesButNotAcrossLaunches) {
  {
    Launched l;
    l.StartScreen();
    auto* image = l.game.Get<Image>("StartCanvas/MainCanvas/SoundButton");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "ui/sound_on.svg");
    l.Click("SoundButton");
    EXPECT_FALSE(Global::SoundEnabled);
    EXPECT_TRUE(l.engine().Get<Audio>().pause());
    EXPECT_EQ(image->sprite, "ui/sound_off.svg");

    l.Click("StartButton");
    l.Click("Level1Button");
    l.game.Seconds(4);
    EXPECT_TRUE(l.engine().Get<Audio>().pause()) << "the level plays its sounds again";
    l.Click("PauseButton");
    l.Click("PausePanel/Quit");
    l.game.Steps(2);
    // The image has to be looked up again: the earlier pointer belonged to the start screen that
    // was replaced when the level loaded.
    image = l.game.Get<Image>("StartCanvas/MainCanvas/SoundButton");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "ui/sound_off.svg");
    l.Click("SoundButton");
    EXPECT_TRUE(Global::SoundEnabled);
    EXPECT_FALSE(l.engine().Get<Audio>().pause());
    EXPECT_EQ(image->sprite, "ui/sound_on.svg");
    l.Click("SoundButton");
  }
  Launched next;
  next.StartScreen();
  EXPECT_TRUE(Global::SoundEnabled);
  EXPECT_FALSE(next.engine().Get<Audio>().pause());
  EXPECT_EQ(next.game.Get<Image>("StartCanvas/MainCanvas/SoundButton")->sprite, "ui/sound_on.svg");
}

TEST(StartMenusTest, TheThirdClickOnTheAboutTextUncoversTheDebugButton) {
  Launched l;
  l.StartScreen();
  l.Click("AboutButton");
  l.Click("AboutContent");
  l.Click("AboutContent");
  EXPECT_FALSE(l.Shown("DebugButton"));
  // Leaving the page forgets the clicks.
  l.Click("AboutBackButton");
  l.Click("AboutButton");
  // This is the third click in all but the first of this visit, so a count kept across visits
  // would uncover the button here. Two more clicks make three in one visit.
  l.Click("AboutContent");
  EXPECT_FALSE(l.Shown("DebugButton"));
  l.Click("AboutContent");
  l.Click("AboutContent");
  EXPECT_TRUE(l.Shown("DebugButton"));
  l.Click("AboutContent");
  EXPECT_TRUE(l.Shown("DebugButton"));
  // Nothing hides it again.
  l.Click("AboutBackButton");
  l.Click("AboutButton");
  EXPECT_TRUE(l.Shown("DebugButton"));
}

TEST(StartMenusTest, TheTitleTremblesAroundItsPlaceAndNeverDrifts) {
  Launched l;
  l.StartScreen();
  GameObject* title = l.game.Find("TitleText");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(title->GetComponent<FontsController>(), nullptr);
  const Vec2 home = title->GetComponent<FontsController>()->originalPosition;
  // The reach is given in world units, while local positions on the canvas are in pixels, so it is
  // scaled before the two are compared.
  const float reach = FontsController::kReach * FontsController::kCanvasPixelsPerUnit;
  int moved = 0;
  Vec2 last = title->transform().localPosition();
  for (int i = 0; i < 200; ++i) {
    l.game.Steps(1);
    const Vec2 p = title->transform().localPosition();
    // The distance is measured from the original position and not from the last one; small offsets
    // that added up over 200 steps would break this bound.
    EXPECT_LE(std::fabs(p.x - home.x), reach + 1e-3f);
    EXPECT_LE(std::fabs(p.y - home.y), reach + 1e-3f);
    // The comparison adds 1 for a step that changed the position and 0 otherwise. More than 190
    // out of 200 allows at most nine steps without movement.
    moved += p.x != last.x || p.y != last.y;
    last = p;
  }
  EXPECT_GT(moved, 190);
}

}  // namespace
}  // namespace wl::test
