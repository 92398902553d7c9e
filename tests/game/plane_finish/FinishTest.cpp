/*
 * Plays the end of a run on a small set of finish objects: the girl appears, the plane flies to
 * her, and its evil mark decides between the score panel and a thrown shoe followed by the
 * almost-win panel. The fixture hands these objects to FinishHandler while the level is built. A
 * test calls LoadFinish before FinishWithPlaneAt, then steps the engine until a flag, a position
 * or an active object shows the next stage, counting waits in fixed steps. The last test needs no
 * level and watches which scene a bare engine builds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Animation.h"
#include "engine/UI.h"
#include "fixture/Level.h"
#include "game/hazards/airborne/CatsController.h"
#include "game/plane/AlmostWinController.h"
#include "game/plane/FinishHandler.h"
#include "game/plane/FinishScreenController.h"
#include "game/plane/LittleGirlController.h"
#include "game/plane/ReplayButtonController.h"
#include "game/plane/ShoeContorller.h"
#include "game/progress/GemController.h"

namespace {

using level_fixture::kHazardLayer;

// Turns the waits into step counts: the two seconds before the flight are 100 steps, the three
// after the delivery 150. It has to agree with the length of the engine's fixed step.
constexpr int kStepsPerSecond = 50;

class FinishTest : public ::testing::Test, public level_fixture::Level {
 protected:
  // The level is left empty here because each test picks its own girl position, scene and extra
  // objects; the pointers below stay null until LoadFinish has run.
  FinishTest() : Level(Empty{}) {}
  /// The finish objects; the girl stands at `girlAt`.
  void LoadFinish(wl::Vec2 girlAt = {310, 2}, const std::string& scene = "Level1",
                  std::function<void(wl::Engine&)> more = {}) {
    // The parameters are captured by value, so the stored function does not depend on how long
    // they live.
    const auto build = [this, girlAt, more](wl::Engine& e, Level&) {
      cats = &e.CreateObject("Cats");
      plane->cats = cats;
      // Runs once the cats container exists and the plane knows it, so a test can put its own cat
      // inside.
      if (more) more(e);
      finishObject = &e.CreateObject("Finish");
      girl = &e.CreateObject("LittleGirl", finishObject);
      girl->transform().SetPosition(girlAt);
      AddBox(*girl, {1, 1}, true);
      girl->AddComponent<wl::Animator>().controller = level_fixture::kActorController;
      girl->AddComponent<LittleGirlController>();
      letter = &e.CreateObject("Letter", girl);
      // Both letters start with their animators off, so the one found switched on later tells
      // which ending was chosen.
      letter->AddComponent<wl::Animator>().SetEnabled(false);
      evilLetter = &e.CreateObject("EvilLetter", girl);
      evilLetter->AddComponent<wl::Animator>().SetEnabled(false);
      girl->SetActive(false);

      finishScreen = &e.CreateObject("FinishScreen");
      finishScreen->AddComponent<wl::Canvas>();
      canvasGroup = &finishScreen->AddComponent<wl::CanvasGroup>();
      wl::GameObject& line = e.CreateObject("Score", finishScreen);
      scoreText = &line.AddComponent<wl::Text>();
      finishScreen->AddComponent<FinishScreenController>().finishScoreText = scoreText;
      finishScreen->SetActive(false);

      almostWin = &e.CreateObject("AlmostWin");
      almostWin->SetActive(false);

      // Thrown along the character's height from just beyond the finish.
      shoe = &e.CreateObject("Shoe");
      shoe->SetLayer(kHazardLayer);
      shoe->transform().SetPosition({302.5f, 0.6f});
      AddBody(*shoe, wl::BodyType::Dynamic, 0);
      AddBox(*shoe, {0.3f, 0.3f}, false);
      shoe->AddComponent<ShoeContorller>().almostWin = almostWin;
      shoe->SetActive(false);

      // Added last, when all the objects it is given exist; several of them are inactive and wait
      // for it to show them.
      handler = &finishObject->AddComponent<FinishHandler>();
      handler->plane = planeObject;
      handler->littleGirl = girl;
      handler->letter = letter;
      handler->evilLetter = evilLetter;
      handler->finishScreen = finishScreen;
      handler->shoe = shoe;
    };
    Load({.scene = scene, .planeAt = {2, 3}, .planeGravity = 0.3f, .extra = build});
  }

  /// The character at the finish with the plane hanging at `planeAt`.
  void FinishWithPlaneAt(wl::Vec2 planeAt) {
    Step(1);  // first steps: everything has found everything
    // Still held from the start, so it hangs exactly there.
    planeBody->SetPosition(planeAt);
    // The finish is reached only after the plane has been placed, because the heading to the girl
    // is taken from where the plane hangs at that time.
    ReachFinish();
  }

  wl::GameObject* finishObject = nullptr;
  wl::GameObject* girl = nullptr;
  wl::GameObject* letter = nullptr;
  wl::GameObject* evilLetter = nullptr;
  wl::GameObject* finishScreen = nullptr;
  wl::CanvasGroup* canvasGroup = nullptr;
  wl::Text* scoreText = nullptr;
  wl::GameObject* almostWin = nullptr;
  wl::GameObject* shoe = nullptr;
  FinishHandler* handler = nullptr;
  wl::GameObject* cats = nullptr;
};

TEST_F(FinishTest, GirlAppearsThenThePlaneFliesStraightToHerTwoSecondsLater) {
  LoadFinish();
  FinishWithPlaneAt({298, 4});
  // The finishing step may already have started the appearance.
  if (!girl->activeSelf()) Step(1);
  ASSERT_TRUE(girl->activeSelf());
  const wl::Vec2 start = planeObject->transform().position();
  // From (298, 4) to (310, 2) the offset is (12, -2) with a length of about 12.17, which gives a
  // heading of about (0.99, -0.16).
  const wl::Vec2 expectedDir = (wl::Vec2{310, 2} - start) / (wl::Vec2{310, 2} - start).Length();
  EXPECT_NEAR(handler->direction.x, expectedDir.x, 1e-5);
  EXPECT_NEAR(handler->direction.y, expectedDir.y, 1e-5);

  const int moved = StepUntil([&] { return !(planeObject->transform().position() == start); }, 200);
  // The girl may have appeared in the finishing step or one later, so the count may be off by one
  // from 100.
  EXPECT_NEAR(moved, 2 * kStepsPerSecond, 1);
  EXPECT_NEAR(planeObject->transform().rotation(), std::atan2(expectedDir.y, expectedDir.x) * wl::kRadToDeg, 1e-3);
  // 0.03 units a step along the fixed heading.
  const wl::Vec2 a = planeObject->transform().position();
  Step(10);
  const wl::Vec2 b = planeObject->transform().position();
  EXPECT_NEAR((b - a).Length(), 0.3f, 1e-3);
  EXPECT_NEAR((b - a).x / 0.3f, expectedDir.x, 1e-3);
  EXPECT_FALSE(planeObject->GetComponent<wl::SpriteRenderer>()->flipY);
}

TEST_F(FinishTest, HappyEndingShowsTheScoreThreeSecondsAfterTheDelivery) {
  LoadFinish();
  FinishWithPlaneAt({306, 2.5f});
  // The way of about 4 units takes some 134 steps at 0.03 each, and the wait before it 100, so 600
  // leaves ample room. A count that is not above 0 means the plane never arrived.
  ASSERT_GT(StepUntil([&] { return !planeObject->activeSelf(); }, 600), 0);
  EXPECT_TRUE(letter->GetComponent<wl::Animator>()->enabled());
  EXPECT_FALSE(evilLetter->GetComponent<wl::Animator>()->enabled());
  EXPECT_FALSE(handler->planeFlyToLittleGirl);

  // The delay is checked from both sides: after 148 steps the panel must still be hidden, and
  // after 150 it must be there.
  Step(3 * kStepsPerSecond - 2);
  EXPECT_FALSE(finishScreen->activeSelf());
  Step(2);
  ASSERT_TRUE(finishScreen->activeSelf());
  // The panel composes its text before its own first step, that is before it is drawn.
  Step(1);
  EXPECT_EQ(scoreText->text, FinishScreenController::ScoreText(player->scoreNumber));
  EXPECT_FALSE(almostWin->activeSelf());
}

TEST_F(FinishTest, PlaneBelowTheGroundLineFliesWithoutPhysicsUntilItRises) {
  LoadFinish({310, 2});
  FinishWithPlaneAt({304, -3});
  // The wait before the flight is skipped first, so that the loop below counts only steps in which
  // the plane moves.
  ASSERT_GT(StepUntil([&] { return handler->planeFlyToLittleGirl; }, 200), 0);
  float before = planeObject->transform().position().y;
  int steps = 0;
  while (!planeBody->simulated() && steps < 600) {
    // Keeps the height from before each step. When the loop ends it holds the last height at which
    // physics was still off.
    before = planeObject->transform().position().y;
    Step(1);
    ++steps;
  }
  ASSERT_TRUE(planeBody->simulated());
  EXPECT_GT(steps, 10) << "it flew a while below the line first";
  // Switched on in the step that carried it over -2.
  EXPECT_LE(before, -2);
  // A step is 0.03 long, so it can raise the plane by no more than that; a last height further
  // below -2 would mean that physics came on too early.
  EXPECT_GT(before + 0.03f, -2);
}

TEST_F(FinishTest, GirlBehindThePlaneMirrorsItsSpriteForTheFlight) {
  LoadFinish({296, 2});
  FinishWithPlaneAt({304, 3});
  ASSERT_GT(StepUntil([&] { return handler->planeFlyToLittleGirl; }, 200), 0);
  Step(1);
  // The offset (-8, -1) gives a heading of about -173 degrees, which turns the sprite nearly
  // upside down; the vertical flip sets it upright again.
  EXPECT_TRUE(planeObject->GetComponent<wl::SpriteRenderer>()->flipY);
  EXPECT_GT(std::fabs(planeObject->transform().rotation()), 90);
}

TEST_F(FinishTest, EvilEndingThrowsTheShoeAndOffersTheAlmostWinPanel) {
  LoadFinish();
  FinishWithPlaneAt({306, 2.5f});
  // Set after the finish but before the delivery: the ending is chosen when the plane reaches the
  // girl, so the mark still counts.
  plane->hasAEvil = true;
  ASSERT_GT(StepUntil([&] { return !planeObject->activeSelf(); }, 600), 0);
  EXPECT_TRUE(evilLetter->GetComponent<wl::Animator>()->enabled());
  EXPECT_FALSE(letter->GetComponent<wl::Animator>()->enabled());
  EXPECT_TRUE(girl->GetComponent<wl::Animator>()->GetCurrentStateInfo(0).IsName("LittleGirlAnger"));

  Step(3 * kStepsPerSecond - 2);
  EXPECT_FALSE(shoe->activeSelf());
  Step(2);
  ASSERT_TRUE(shoe->activeSelf());
  EXPECT_FALSE(evilLetter->activeSelf());
  EXPECT_LT(shoe->GetComponent<wl::Body>()->velocity().x, 0) << "thrown back towards the character";

  auto* animator = playerObject->GetComponent<wl::Animator>();
  // The wait for the panel runs from the hit and not from the throw, so the step of the hit is
  // found first.
  const int hit = StepUntil([&] { return animator->GetBool("isDead"); }, 500);
  ASSERT_GT(hit, 0);
  EXPECT_FALSE(player->onDeadState) << "shown dead, not a counted death";
  Step(2 * kStepsPerSecond - 2);
  EXPECT_FALSE(almostWin->activeSelf());
  Step(2);
  EXPECT_TRUE(almostWin->activeSelf());
  EXPECT_FALSE(finishScreen->activeSelf());
}

TEST_F(FinishTest, TheEvilCatSoursTheEndingEvenAfterItHasSavedThePlane) {
  // A handle turns false once the cat is destroyed, which the test waits for below; a plain
  // pointer would be left dangling.
  wl::Handle<CatsController> cat;
  LoadFinish({310, 2}, "Level1", [&](wl::Engine& e) {
    // Standing on the character: caught in the first step.
    wl::GameObject& o = e.CreateObject("EvilCat", cats);
    o.transform().SetPosition({0.3f, 0.5f});
    AddBody(o, wl::BodyType::Dynamic, 0);
    AddBox(o, {0.5f, 0.5f}, true);
    o.AddComponent<wl::SpriteRenderer>();
    o.AddComponent<wl::Animator>().controller = level_fixture::kActorController;
    auto& c = o.AddComponent<CatsController>();
    c.plane = planeObject;
    cat = &c;
  });
  Step(2);
  ASSERT_TRUE(cat && cat->captured);
  EXPECT_TRUE(plane->hasACat && plane->hasAEvil);
  // The plane is let go and comes down: the cat's rescue uses it up.
  plane->OutOfForcedIdleState();
  plane->onGround = true;
  // The landing is set by hand, and the rescue has nine seconds, 450 steps, to end with the cat
  // gone.
  ASSERT_GT(StepUntil([&] { return !cat; }, 9 * kStepsPerSecond), 0);
  EXPECT_FALSE(plane->hasACat);
  EXPECT_FALSE(player->onDeadState);
  // Holds the plane again, since FinishWithPlaneAt counts on it hanging exactly where it is put.
  plane->ForceIdle();

  FinishWithPlaneAt({306, 2.5f});
  ASSERT_GT(StepUntil([&] { return !planeObject->activeSelf(); }, 600), 0);
  EXPECT_TRUE(evilLetter->GetComponent<wl::Animator>()->enabled());
  EXPECT_FALSE(letter->GetComponent<wl::Animator>()->enabled());
  Step(3 * kStepsPerSecond);
  EXPECT_TRUE(shoe->activeSelf());
}

TEST_F(FinishTest, FinishScreenTextAndBackButtonWaitForTheFullFade) {
  LoadFinish();
  Step(1);
  // Set before the panel is activated, because the panel reads the score when it composes its text
  // on its first step.
  player->scoreNumber = 57;
  canvasGroup->alpha = 0.5f;
  finishScreen->SetActive(true);
  Step(1);
  EXPECT_EQ(scoreText->text, "您的最终得分是：<color=#e75952>57</color> 分");
  EXPECT_EQ(FinishScreenController::ScoreText(-3), "您的最终得分是：<color=#e75952>-3</color> 分");

  std::vector<std::string> refused;
  // No start screen is registered in this level, so asking for it ends in this callback. The test
  // can see the request without leaving the scene.
  engine.onSceneRefused = [&](const std::string& s) { refused.push_back(s); };
  auto* screen = finishScreen->GetComponent<FinishScreenController>();
  // The true result only says that the method was found by its name; at an alpha of 0.5 the call
  // itself does nothing.
  ASSERT_TRUE(screen->Invoke("BackToStartScreen", ""));
  EXPECT_TRUE(refused.empty()) << "half faded in: nothing happens";
  canvasGroup->alpha = 1;
  screen->BackToStartScreen();
  EXPECT_EQ(refused, (std::vector<std::string>{"StartScreen"}));
}

/// Which scene a button asks for, from which scene.
TEST(FinishButtons, LoadTheSceneTheirLevelAsks) {
  struct Case {
    const char* from;
    const char* button;
    const char* loads;  // nullptr: nothing is loaded
  };
  // Replay keeps the level it was pressed in, while Restart goes to Level1 even from Level2.
  const Case cases[] = {
      {"Level1", "OnReplayButtonClick", "Level1"}, {"Level2", "OnReplayButtonClick", "Level2"},
      {"Tutor", "OnReplayButtonClick", nullptr},   {"Level2", "Restart", "Level1"},
      {"Level2", "BackToStartScreen", "StartScreen"},
  };
  for (const Case& c : cases) {
    // Showed is shared by the whole process, so each case starts from a reset; the one after the
    // loop keeps the last case from reaching other tests.
    wl::ResetProcessStatics();
    GemController::Showed = true;
    wl::Engine engine;
    std::string built;
    for (const char* s : {"Level1", "Level2", "Tutor", "StartScreen"})
      engine.RegisterScene(s, [&built, s](wl::Engine&) { built = s; });
    engine.LoadSceneNow(c.from);
    // Forgets the load of the starting scene. Otherwise a replay in Level1 would pass without
    // loading anything, as the name would already be there.
    built.clear();
    wl::GameObject& o = engine.CreateObject("Buttons");
    o.AddComponent<ReplayButtonController>();
    o.AddComponent<AlmostWinController>();
    // The message goes to the object by name, so whichever of the two components has the method
    // answers; false would mean that neither does.
    ASSERT_TRUE(o.SendMessage(c.button)) << c.button;
    engine.Frame(0.02f);  // the load happens at the end of the frame
    EXPECT_EQ(built, c.loads ? c.loads : "") << c.button << " from " << c.from;
    // Holds for the tutorial too, where the replay button loads nothing but still clears the flag.
    if (std::string(c.button) == "OnReplayButtonClick") EXPECT_FALSE(GemController::Showed);
  }
  wl::ResetProcessStatics();
}

}  // namespace
