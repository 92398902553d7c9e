// The in-level pause: the panel freezes every fixed step and takes the
// controls away, hides the rebirth offer while it is open; back, quit and exit.
// Also the object kept across scene loads and the second level's cameras.
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "fixture/Level.h"
#include "game/menus/DidNotPlayButtonController.h"
#include "game/menus/GamePauser.h"
#include "game/menus/KeepOnLoad.h"
#include "game/menus/Level2Corrector.h"

namespace {

using namespace level_fixture;
using S = PlayerController::States;

/// The level with the pause panel wired up, released by the countdown.
struct PauseLevel : Level {
  // Builds the base level first, then adds the pauser and the panel and connects them to the pause
  // button. The checks in here are EXPECTs because an ASSERT returns from its function, which a
  // constructor does not allow.
  explicit PauseLevel(LevelOptions o = {}) : Level(std::move(o)) {
    {
      wl::Engine::Batch batch(engine);
      wl::GameObject& pauserObject = engine.CreateObject("Pauser");
      pauser = &pauserObject.AddComponent<GamePauser>();
      pauser->blowButton = blowButton;
      pauser->jumpButton = jumpButton;
      panel = &engine.CreateObject("ExitOrQuitButtons");
    }
    pause = engine.Find("DidNotPlayButton")->GetComponent<DidNotPlayButtonController>();
    pause->ExitOrQuitButtons = panel;
    pause->pauser = pauser;
    pause->rebirthConfirm = rebirthConfirm;
    // The references above must be in place before this step, the first to run with the pause
    // button fully connected.
    Step();
    EXPECT_FALSE(pauseButton->interactable) << "disabled until the go signal";
    EXPECT_FALSE(panel->activeSelf());
    Go();
    // Called by hand after the go signal; the tests need the pause button usable from their first
    // line.
    pause->EnableDidNotPlayButton();
    Step();
  }

  // Not the opposite of ControlsOff: each asks for all four parts. With only the blow button off,
  // as in a jump, both return false, so a half-switched state satisfies neither.
  bool ControlsOn() const {
    return jumpButton->interactable && jumpTrigger->enabled() && blowButton->interactable && blowTrigger->enabled();
  }
  bool ControlsOff() const {
    return !jumpButton->interactable && !jumpTrigger->enabled() && !blowButton->interactable && !blowTrigger->enabled();
  }

  // Plain pointers to objects the engine owns, valid as long as the base level's engine keeps
  // them.
  GamePauser* pauser = nullptr;
  DidNotPlayButtonController* pause = nullptr;
  wl::GameObject* panel = nullptr;
};

TEST(Pause, OpeningThePanelFreezesEveryFixedStepUntilBackToTheGame) {
  PauseLevel level({.planeAt = {-5, 6}, .planeGravity = 0.3f});
  level.input().SetAccelerationX(0.1f);  // walking right
  level.Frame(10);
  ASSERT_TRUE(level.ControlsOn());
  // The character must really be moving before the pause, or its unchanged position afterwards
  // would prove nothing.
  ASSERT_GT(level.playerBody->velocity().x, 3);

  level.pause->OnDidNotPlayButtonClick();
  // The click takes effect at once, with no frame needed; once the clock stands still, no fixed
  // step could finish the work.
  EXPECT_FLOAT_EQ(level.engine.time().timeScale, 0);
  EXPECT_TRUE(level.panel->activeSelf());
  EXPECT_FALSE(level.pauseButton->interactable);
  EXPECT_TRUE(level.ControlsOff());
  const uint64_t steps = level.engine.time().fixedStepCount;
  const wl::Vec2 player = level.playerObject->transform().position();
  const wl::Vec2 plane = level.planeObject->transform().position();
  level.Frame(100);
  EXPECT_EQ(level.engine.time().fixedStepCount, steps);
  EXPECT_EQ(level.playerObject->transform().position(), player);
  EXPECT_EQ(level.planeObject->transform().position(), plane);
  EXPECT_TRUE(level.ControlsOff()) << "frozen steps switch nothing back on";

  level.pause->OnBackToGameButtonClick();
  EXPECT_FLOAT_EQ(level.engine.time().timeScale, 1);
  EXPECT_FALSE(level.panel->activeSelf());
  EXPECT_TRUE(level.pauseButton->interactable);
  EXPECT_TRUE(level.ControlsOn());
  level.Frame(5);
  // Five frames give exactly five steps, so the 100 frames spent paused are not made up for
  // afterwards.
  EXPECT_EQ(level.engine.time().fixedStepCount, steps + 5);
  EXPECT_GT(level.playerObject->transform().position().x, player.x);
}

TEST(Pause, BackInTheAirGivesBothButtonsAndTheNextStepTakesTheBlowButtonAgain) {
  PauseLevel level;
  // Puts the character in the air; the step then moves it to the jump state, which switches the
  // blow button off.
  level.PlacePlayer({0, 4});
  level.Step();
  ASSERT_EQ(level.player->state, S::Jump);
  ASSERT_FALSE(level.blowButton->interactable);
  level.pause->OnDidNotPlayButtonClick();
  level.pause->OnBackToGameButtonClick();
  // Going back switches all four parts on without regard to the jump. The state only corrects this
  // in its next step, so the check has to come before that step.
  EXPECT_TRUE(level.ControlsOn());
  level.Step();
  EXPECT_FALSE(level.blowButton->interactable);
  EXPECT_TRUE(level.jumpButton->interactable) << "the jump state leaves the jump button alone";
}

TEST(Pause, TheRebirthOfferIsHiddenWhileThePanelIsOpenAndComesBackAfter) {
  PauseLevel level;
  level.player->Dead();
  // The offer appears some time after the death, so frames run until it shows, 500 at most.
  for (int i = 0; i < 500 && !level.rebirthConfirm->activeSelf(); ++i) level.Frame();
  ASSERT_TRUE(level.rebirthConfirm->activeSelf());

  level.pause->OnDidNotPlayButtonClick();
  EXPECT_FALSE(level.rebirthConfirm->activeSelf());
  // The flag remembers that the offer was showing when the panel opened; going back uses it to
  // decide whether to show the offer again, and clears it.
  EXPECT_TRUE(level.pause->onRebirthConfirmShowed);
  level.Frame(20);
  EXPECT_FALSE(level.rebirthConfirm->activeSelf()) << "a frozen character does not show it again";

  level.pause->OnBackToGameButtonClick();
  EXPECT_TRUE(level.rebirthConfirm->activeSelf());
  EXPECT_FALSE(level.pause->onRebirthConfirmShowed);
  EXPECT_TRUE(level.ControlsOff()) << "a dead character gets back through the offer only";

  // Pausing while alive leaves the offer alone on the way back.
  level.player->Rebirth();
  // The offer is hidden by hand, so if it shows after the second pause, only the way back can have
  // brought it up. A flag left over from the first pause would do just that.
  level.rebirthConfirm->SetActive(false);
  level.Step();
  level.pause->OnDidNotPlayButtonClick();
  level.pause->OnBackToGameButtonClick();
  EXPECT_FALSE(level.rebirthConfirm->activeSelf());
}

TEST(Pause, QuitGoesToTheStartScreenWithTheClockRunningAndExitQuits) {
  {
    PauseLevel level;
    std::string built;
    // The builder records its own run, which proves the scene was built and not merely named as
    // the active one.
    level.engine.RegisterScene("StartScreen", [&built](wl::Engine&) { built = "StartScreen"; });
    level.pause->OnDidNotPlayButtonClick();
    level.pause->OnQuitButtonClick();
    level.Frame();  // the load happens at the end of the frame
    EXPECT_EQ(built, "StartScreen");
    EXPECT_EQ(level.engine.activeSceneName(), "StartScreen");
    // The pause had set the scale to 0; left there, the start screen would begin without any fixed
    // steps.
    EXPECT_FLOAT_EQ(level.engine.time().timeScale, 1);
  }
  {
    PauseLevel level;
    auto& device = level.engine.Get<wl::Platform>().device();
    level.pause->OnDidNotPlayButtonClick();
    // Opening the panel must not ask the device to quit; only the exit button does.
    EXPECT_FALSE(device.QuitRequested());
    level.pause->OnExitButtonClick();
    EXPECT_TRUE(device.QuitRequested());
  }
}

TEST(KeepOnLoad, TheFirstKeptObjectSurvivesLoadsAndLaterCopiesRemoveThemselves) {
  // The kept object is held in a static, which outlives a single engine. It is cleared here
  // against leftovers of earlier tests, and again at the end while this engine still exists.
  wl::ResetProcessStatics();
  wl::Engine engine;
  wl::Handle<wl::GameObject> latest;  // the copy the last load created
  auto scene = [&latest](wl::Engine& e) {
    wl::GameObject& kept = e.CreateObject("Kept");
    kept.AddComponent<KeepOnLoad>();
    latest = &kept;
  };
  engine.RegisterScene("Level1", scene);
  engine.RegisterScene("Level2", scene);
  engine.LoadSceneNow("Level1");
  engine.StepFixed();
  // A separate handle, because each load overwrites the other one with its new copy.
  const wl::Handle<wl::GameObject> first = latest;
  ASSERT_TRUE(first);
  EXPECT_EQ(KeepOnLoad::TheKeptObject.get(), first.get());
  for (const char* next : {"Level2", "Level1"}) {
    SCOPED_TRACE(next);
    engine.LoadSceneNow(next);
    ASSERT_TRUE(latest);
    // Right after a load both objects exist side by side; the new copy goes only in the step that
    // follows.
    ASSERT_NE(latest.get(), first.get());
    engine.StepFixed();
    EXPECT_TRUE(first) << "the first one is kept";
    EXPECT_FALSE(latest) << "the new copy removed itself";
    EXPECT_EQ(KeepOnLoad::TheKeptObject.get(), first.get());
  }
  wl::ResetProcessStatics();
}

TEST(Level2Corrector, LowersTheMainCameraAndTintsTheCloudsOnlyInLevel2) {
  struct {
    const char* scene;
    bool corrected;
  } const cases[] = {{"Level1", false}, {"Level2", true}, {"Tutor", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    Level level({.scene = c.scene});
    wl::GameObject* clouds = level.playerObject->GetChild(2);
    auto* cloudsCamera = clouds->GetComponent<wl::Camera>();
    // A known colour set beforehand, so that a scene without the correction can be shown to have
    // left it alone.
    cloudsCamera->backgroundColor = wl::Color{0.1f, 0.2f, 0.3f, 1};
    const wl::Vec2 before = level.mainCamera->transform().position();
    {
      wl::Engine::Batch batch(level.engine);
      level.engine.CreateObject("Corrector").AddComponent<Level2Corrector>();
    }
    level.Step();
    const wl::Vec2 after = level.mainCamera->transform().position();
    // The character starts at x 0 and height kStandY, so the difference is how far it moved in the
    // step. Taking it off the camera's movement leaves only the corrector's own shift: 0.966 down
    // in Level2, none elsewhere.
    const wl::Vec2 playerMoved = level.playerObject->transform().position() - wl::Vec2{0, kStandY};
    // The camera rides on the character, which settles a hair on the ground in the step.
    EXPECT_NEAR(after.x, before.x + playerMoved.x, 1e-4f);
    EXPECT_NEAR(after.y - playerMoved.y, before.y - (c.corrected ? 0.966f : 0), 1e-4f);
    // Byte colour values scaled to the range 0 to 1: 199 / 255 is about 0.78. Alpha is 1 with or
    // without the correction.
    const wl::Color want = c.corrected ? wl::Color{199 / 255.f, 163 / 255.f, 225 / 255.f, 1} : wl::Color{0.1f, 0.2f, 0.3f, 1};
    EXPECT_FLOAT_EQ(cloudsCamera->backgroundColor.r, want.r);
    EXPECT_FLOAT_EQ(cloudsCamera->backgroundColor.g, want.g);
    EXPECT_FLOAT_EQ(cloudsCamera->backgroundColor.b, want.b);
    EXPECT_FLOAT_EQ(cloudsCamera->backgroundColor.a, 1);
  }
}

}  // namespace
