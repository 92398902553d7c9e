/*
 * Runs the start countdown step by step and checks its texts, its timing and the moment it lets
 * the character, the plane and the buttons go. LoadWithTimer has to come first in a case: it
 * builds the level with the timer in it and fills the fixture's pointers, which are null until
 * then. Marks are counted in fixed steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Audio.h"
#include "engine/UI.h"
#include "fixture/Level.h"
#include "game/plane/StartTimer.h"

namespace {

constexpr wl::Vec2 kPlaneStart{2, 3};

class StartTimerTest : public ::testing::Test, public level_fixture::Level {
 protected:
  StartTimerTest() : Level(Empty{}) {}
  void LoadWithTimer() {
    Load({.planeAt = kPlaneStart, .planeGravity = 0.3f, .extra = [this](wl::Engine& e, Level&) {
      timerObject = &e.CreateObject("StartTimer");
      text = &timerObject->AddComponent<wl::Text>();
      shadow = &timerObject->AddComponent<wl::Shadow>();
      timer = &timerObject->AddComponent<StartTimer>();
      timer->plane = planeObject;
      timer->didNotPlayButton = pauseButton;
    }});
    // The raw pointer cannot tell that the object has been destroyed; the handle turns false then,
    // which is how the removal is seen.
    timerHandle = timerObject;
  }
  bool Held() const {
    return player->onForcedIdleState && plane->onForcedIdleState && !planeBody->simulated();
  }

  wl::GameObject* timerObject = nullptr;
  wl::Handle<wl::GameObject> timerHandle;
  wl::Text* text = nullptr;
  wl::Shadow* shadow = nullptr;
  StartTimer* timer = nullptr;
};

TEST_F(StartTimerTest, CountsThreeTwoOneGoAndRemovesItself) {
  LoadWithTimer();
  // 0.5 s to the "3", then 0.67 s a change (34 steps of 0.02 s: the overshoot is dropped).
  struct Mark {
    int step;
    const char* text;
  };
  const Mark marks[] = {{25, "3"}, {59, "2"}, {93, "1"}, {127, "*初花*"}};
  int done = 0;
  for (const Mark& m : marks) {
    // Stops one step short of the mark, so both sides of the change are seen: 24 steps first, then
    // 59 - 1 - 25 = 33.
    Step(m.step - 1 - done);
    EXPECT_NE(text->text, m.text) << "one step early at " << m.step;
    Step(1);
    done = m.step;
    EXPECT_EQ(text->text, m.text) << "at step " << m.step;
  }
  EXPECT_EQ(shadow->effectColor, (wl::Color{68 / 255.f, 197 / 255.f, 91 / 255.f, 1}));
  // One second is 50 steps, so the object is still there after 49 and gone after the next, step
  // 177.
  Step(49);
  EXPECT_TRUE(timerHandle) << "the go text stays one second";
  Step(1);
  EXPECT_FALSE(timerHandle);
}

TEST_F(StartTimerTest, GoSignalReleasesCharacterAndPlaneInTheSameStep) {
  LoadWithTimer();
  Step(126);
  EXPECT_TRUE(Held());
  EXPECT_FALSE(blowButton->interactable);
  EXPECT_FALSE(jumpButton->interactable);
  EXPECT_FALSE(pauseButton->interactable);
  EXPECT_FLOAT_EQ(planeObject->transform().position().x, kPlaneStart.x);

  Step(1);
  EXPECT_FALSE(player->onForcedIdleState);
  EXPECT_FALSE(plane->onForcedIdleState);
  EXPECT_TRUE(planeBody->simulated());
  EXPECT_TRUE(blowButton->interactable);
  EXPECT_TRUE(jumpButton->interactable);
  EXPECT_TRUE(pauseButton->interactable);

  // From the next step the plane flies at the starting wind while the character is free.
  const float x = planeObject->transform().position().x;
  Step(1);
  EXPECT_NE(player->state, PlayerController::States::ForcedIdle);
  EXPECT_FLOAT_EQ(planeBody->velocity().x, 1);
  EXPECT_GT(planeObject->transform().position().x, x);
}

TEST_F(StartTimerTest, FrozenClockHoldsTheCountdown) {
  LoadWithTimer();
  engine.time().timeScale = 0;
  // 200 frames are 4 s, more than the 2.54 s the countdown needs to reach its go text, yet at zero
  // scale none of it counts.
  for (int i = 0; i < 200; ++i) engine.Frame(0.02f);
  EXPECT_EQ(text->text, "");
  EXPECT_FLOAT_EQ(timer->countDown, 0.5f);
  EXPECT_TRUE(Held());

  engine.time().timeScale = 1;
  for (int i = 0; i < 25; ++i) engine.Frame(0.02f);
  EXPECT_EQ(text->text, "3");
}

}  // namespace
