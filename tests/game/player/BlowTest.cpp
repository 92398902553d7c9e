// Blowing: charging the power bar, the release that hands the strength to the
// plane and shows the puff, the one push per puff, and the blow's end.
#include <gtest/gtest.h>

#include "fixture/Level.h"
#include "game/player/PlayerWhiteNurseController.h"
#include "game/player/PlayerYellowHatBoyController.h"

namespace {

using namespace level_fixture;
using S = PlayerController::States;

// A level whose character has been let go. The first step runs under the starting hold, Go lifts
// it, and the second step lets the release take effect before a case presses anything.
struct Released : Level {
  explicit Released(LevelOptions o = {}) : Level(std::move(o)) {
    Step();
    Go();
    Step();
  }
};

// What one character's bar should give: the strength at an empty bar, the first step at which the
// bar reaches 1, and the strength it then holds.
struct ChargeCase {
  const char* name;
  LevelOptions options;
  float uncharged;
  int stepsToFull;
  float fullStrength;
};

// The bar's last step may overshoot 1, and the strength includes the overshoot. The default gains
// 0.012 a step: 83 steps give 0.996, 84 give 1.008, and 50 + 200 x 1.008 = 251.6. The yellow hat
// boy gains half as much, so 167 steps give 1.002 and 250.4. The nurse starts from 0 with a range
// of 100, hence 100.8.
const ChargeCase kChargeCases[] = {
    {"default", {}, 50, 84, 251.6f},
    {"yellow hat boy", {.character = Character<PlayerYellowHatBoyController>()}, 50, 167, 250.4f},
    {"nurse", {.character = Character<PlayerWhiteNurseController>(), .nurseAir = true}, 0, 84, 100.8f},
};

TEST(Blow, HoldingFillsTheBarInTheCharactersStepsToItsStrengthAndNoFurther) {
  for (const ChargeCase& c : kChargeCases) {
    SCOPED_TRACE(c.name);
    Released level(c.options);
    EXPECT_FLOAT_EQ(level.hud->powerValue, c.uncharged);
    level.hud->OnBlowButtonPress();
    level.Step(c.stepsToFull - 1);
    EXPECT_EQ(level.player->state, S::Inhale);
    EXPECT_LT(level.hud->powerBarAmount, 1);
    level.Step();
    EXPECT_GE(level.hud->powerBarAmount, 1);
    EXPECT_NEAR(level.hud->powerValue, c.fullStrength, 0.05f);
    EXPECT_FLOAT_EQ(level.powerBarImage->fillAmount, level.hud->powerBarAmount);
    const float full = level.hud->powerValue;
    // Holding on after the bar is full must not add strength, so the value is compared with the
    // one just stored.
    level.Step(30);
    EXPECT_FLOAT_EQ(level.hud->powerValue, full);
    // While charging the character neither walks nor jumps.
    EXPECT_FALSE(level.jumpButton->interactable);
    EXPECT_FALSE(level.player->canJump);

    level.hud->OnBlowButtonRelease();
    EXPECT_TRUE(level.player->onBlowState);
    EXPECT_TRUE(level.air->activeSelf());
    EXPECT_FLOAT_EQ(level.plane->airPower, full);
    const float scale = level.hud->powerBarAmount * 1.3f + 1;  // about 2.31
    EXPECT_NEAR(level.air->transform().localScale().x, scale, 1e-5f);
    EXPECT_NEAR(level.air->transform().localScale().y, scale, 1e-5f);
  }
}

TEST(Blow, AQuickTapBlowsTheUnchargedStrengthAtRestSize) {
  for (const ChargeCase& c : kChargeCases) {
    SCOPED_TRACE(c.name);
    Released level(c.options);
    level.hud->OnBlowButtonPress();
    // No step runs between press and release, so the bar is still empty and the puff's scale is 0
    // x 1.3 + 1 = 1.
    level.hud->OnBlowButtonRelease();
    EXPECT_TRUE(level.player->onBlowState);
    EXPECT_FLOAT_EQ(level.plane->airPower, c.uncharged);
    EXPECT_EQ(level.air->transform().localScale(), (wl::Vec2{1, 1}));
  }
}

TEST(Blow, APressInTheAirStartsNothingYetTheReleaseStillHandsOverTheStrength) {
  Released level;
  level.PlacePlayer({0, 30});
  level.Step();
  level.hud->OnBlowButtonPress();
  EXPECT_FALSE(level.player->onInhaleState);
  // An impossible value, so that the 50 found below can only have been written by the release.
  level.plane->airPower = -1;
  level.hud->OnBlowButtonRelease();
  EXPECT_FALSE(level.player->onBlowState);
  EXPECT_FALSE(level.air->activeSelf());
  EXPECT_FLOAT_EQ(level.plane->airPower, 50);
}

TEST(Blow, AChargeCutShortByAReactionStaysUntilRebirth) {
  Released level;
  level.hud->OnBlowButtonPress();
  level.Step(10);
  const float charged = level.hud->powerBarAmount;
  ASSERT_NEAR(charged, 0.12f, 1e-5f);
  level.player->Love();
  level.Step(3);
  EXPECT_EQ(level.player->state, S::Loved);
  EXPECT_FALSE(level.player->onInhaleState);
  EXPECT_FLOAT_EQ(level.hud->powerBarAmount, charged);
  EXPECT_FLOAT_EQ(level.powerBarImage->fillAmount, charged);
  level.player->DoNotLove();
  level.Step();
  level.hud->OnBlowButtonPress();
  level.Step(5);
  // The second press goes on from what was left: 0.12 + 5 x 0.012 = 0.18. Only the rebirth below
  // empties the bar.
  EXPECT_NEAR(level.hud->powerBarAmount, 0.18f, 1e-5f);
  level.player->Dead();
  level.player->Rebirth();
  EXPECT_FLOAT_EQ(level.hud->powerBarAmount, 0);
  EXPECT_FLOAT_EQ(level.powerBarImage->fillAmount, 0);
  EXPECT_FLOAT_EQ(level.hud->powerValue, 50);
}

TEST(Blow, TheBlowEndsWhenItsAnimationHasPlayedThroughAndItsEventHidesThePuff) {
  Released level;
  level.hud->OnBlowButtonPress();
  level.Step(20);
  level.hud->OnBlowButtonRelease();
  // The test animator's "PlayerBlow" lasts one second.
  int steps = 0;
  // The limit of 200 steps keeps a blow that never ends from hanging the test; the step count
  // below then fails instead.
  while (level.player->onBlowState && steps < 200) {
    level.Step();
    ++steps;
    if (level.player->onBlowState) {
      EXPECT_EQ(level.player->state, S::Blow);
      EXPECT_FALSE(level.player->canJump);
      EXPECT_FALSE(level.blowButton->interactable);
    }
  }
  // One second is 50 steps, and the end is noticed about a step later.
  EXPECT_NEAR(steps, 51, 2);
  EXPECT_TRUE(level.player->canJump);
  // The end of the blow state frees the character but leaves the puff showing; hiding it and
  // emptying the bar is DisappearAir's work.
  EXPECT_TRUE(level.air->activeSelf());
  EXPECT_TRUE(level.playerObject->SendMessage("DisappearAir"));  // the blow clip's event
  EXPECT_FALSE(level.air->activeSelf());
  EXPECT_FLOAT_EQ(level.hud->powerBarAmount, 0);
  EXPECT_EQ(level.air->transform().localScale(), (wl::Vec2{1, 1}));
}

TEST(Blow, ThePuffWithdrawsWhenTheCharacterIsHeldDiesOrReacts) {
  using Op = void (*)(PlayerController&);
  const std::pair<const char*, Op> cases[] = {
      {"held", [](PlayerController& p) { p.ForceIdle(); }},
      {"dead", [](PlayerController& p) { p.Dead(); }},
      {"tripped", [](PlayerController& p) { p.Trip(); }},
  };
  for (const auto& [name, op] : cases) {
    SCOPED_TRACE(name);
    Released level;
    level.hud->OnBlowButtonPress();
    level.Step(10);
    level.hud->OnBlowButtonRelease();
    level.Step();
    ASSERT_TRUE(level.air->activeSelf());
    // The checks come after one more step, so the puff may be withdrawn either in the call itself
    // or in the character's next step.
    op(*level.player);
    level.Step();
    EXPECT_FALSE(level.air->activeSelf());
    EXPECT_FALSE(level.player->onBlowState);
    EXPECT_FLOAT_EQ(level.hud->powerBarAmount, 0);
  }
}

TEST(Blow, APuffTouchingThePlanePushesItOnce) {
  // The plane hangs without gravity right where the puff appears.
  Released level({.planeAt = {1, 0.5f}});
  // Without wind the puff is the only thing that moves the plane, so its velocity measures the
  // push alone.
  level.plane->windforce = 0;
  level.hud->OnBlowButtonPress();
  level.hud->OnBlowButtonRelease();
  ASSERT_FLOAT_EQ(level.plane->airPower, 50);
  level.Step();  // the trigger contact begins
  level.Step();  // the push acts over this step
  EXPECT_FALSE(level.airCollider->enabled());
  // The strength acts as a force for a single step: 50 x 0.02 = 1 unit per second on a body of
  // mass 1. A second push would make it 2, which the check after ten more steps rules out.
  EXPECT_NEAR(level.planeBody->velocity().y, 50 * 0.02f, 1e-4f);
  level.Step(10);
  EXPECT_NEAR(level.planeBody->velocity().y, 50 * 0.02f, 1e-4f);
  // The next puff is armed again.
  level.player->DisappearAir();
  // Outlasts the blow of about 51 steps, so that the character is free to start another.
  level.Step(60);
  level.hud->OnBlowButtonPress();
  level.hud->OnBlowButtonRelease();
  EXPECT_TRUE(level.airCollider->enabled());
}

TEST(Blow, TheNursesPuffIsLeftAsAuthoredAndTheDefaultOneHidesItself) {
  for (bool nurse : {false, true}) {
    SCOPED_TRACE(nurse ? "nurse" : "default");
    {
      // The puff on its own: the character does not hold it.
      Level level({.nurseAir = nurse});
      // Clears the character's handle to the puff, so whatever hides it in this step is the puff
      // itself.
      level.player->air.Reset();
      level.Step();
      EXPECT_EQ(level.air->activeSelf(), nurse);
    }
    {
      // In a level the character starts held still, and its first step
      // withdraws a shown puff anyway, resetting the bar with it.
      Level level({.nurseAir = nurse});
      level.powerBarImage->fillAmount = 0.5f;
      level.Step();
      EXPECT_FALSE(level.air->activeSelf());
      // The default puff has already hidden itself, so the character finds nothing to withdraw and
      // the bar keeps its 0.5. The nurse's is still showing, and withdrawing it empties the bar.
      EXPECT_FLOAT_EQ(level.powerBarImage->fillAmount, nurse ? 0 : 0.5f);
    }
  }
}

}  // namespace
