// The character's step: state derivation, animator flags, tilt, reactions,
// forced idle and jumping, per character where they differ.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fixture/Level.h"
#include "game/player/PlayerApeManController.h"
#include "game/player/PlayerColoredEggController.h"
#include "game/player/PlayerWhiteNurseController.h"
#include "game/player/PlayerYellowHatBoyController.h"

namespace {

using namespace level_fixture;
using S = PlayerController::States;

// The same nine names as the parameters in the scratch animator controller; a flag added there
// belongs here too, or the state tests won't check it.
const char* const kFlags[] = {"idling", "moving", "jumping", "inhaling", "blowing",
                              "isDead", "loving", "tripping", "shitting"};

// 9.81 * 4 * 0.02 = 0.7848, with the 4 taken from the gravity scale Level gives the character's
// body.
constexpr float kGravityStep = 9.81f * 4 * 0.02f;  // speed gravity adds to the character in one step

/// A level whose countdown has already let everything go.
struct Released : Level {
  // The level goes through one held step before Go lifts the forced idle, so tests start from a
  // character that was released and not from one that was never held.
  explicit Released(LevelOptions o = {}) : Level(std::move(o)) {
    Step();
    Go();
  }
};

// The setup is a plain function pointer, so its lambdas can't capture; all they change is the
// controller passed in.
struct StateCase {
  const char* name;
  void (*setup)(PlayerController&);
  bool inAir;
  S expected;
  const char* mainFlag;
  std::set<std::string> trueAfter;  // flags true after the step, all others false
};

// Each row raises its own condition together with ones of lower rank, so the expected state shows
// which wins. The flags in trueAfter besides the main one are those the step leaves alone: being
// soiled clears "idling" or "moving" but not "loving" or "tripping", while only death clears
// everything else. "isDead" therefore survives in every row.
TEST(PlayerState, FirstMatchingRowGivesTheStateAndItsFlags) {
  const StateCase cases[] = {
      {"dead beats everything",
       [](PlayerController& p) {
         p.onDeadState = p.onShittedState = p.onTrippedState = p.onLovedState = p.onForcedIdleState = true;
       },
       false, S::Dead, "isDead", {"isDead"}},
      {"soiled beats tripped", [](PlayerController& p) { p.onShittedState = p.onTrippedState = p.onLovedState = true; },
       false, S::Shitted, "shitting", {"shitting", "isDead", "loving", "tripping"}},
      {"tripped beats loved", [](PlayerController& p) { p.onTrippedState = p.onLovedState = true; }, false, S::Tripped,
       "tripping", {"tripping", "isDead", "loving", "shitting"}},
      {"loved beats forced idle", [](PlayerController& p) { p.onLovedState = p.onForcedIdleState = true; }, false,
       S::Loved, "loving", {"loving", "isDead", "tripping", "shitting"}},
      {"forced idle beats inhaling", [](PlayerController& p) { p.onForcedIdleState = p.onInhaleState = true; }, false,
       S::ForcedIdle, "idling", {"idling", "isDead"}},
      {"inhaling beats blowing", [](PlayerController& p) { p.onInhaleState = p.onBlowState = true; }, false, S::Inhale,
       "inhaling", {"inhaling", "isDead"}},
      {"blowing", [](PlayerController& p) { p.onBlowState = true; }, false, S::Blow, "blowing", {"blowing", "isDead"}},
      {"blowing in the air", [](PlayerController& p) { p.onBlowState = true; }, true, S::Blow, "blowing",
       {"blowing", "isDead"}},
      {"still on the ground", [](PlayerController& p) { p.speed = 0; }, false, S::Idle, "idling", {"idling", "isDead"}},
      {"moving on the ground", [](PlayerController& p) { p.speed = -1; }, false, S::Move, "moving",
       {"moving", "isDead"}},
      {"in the air", [](PlayerController& p) { p.speed = 0; }, true, S::Jump, "jumping", {"jumping", "isDead"}},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    Released level;
    if (c.inAir) level.PlacePlayer({0, 20});
    // Lets the controller notice the new position before the flags are overwritten, so the next
    // step alone accounts for what changes.
    level.Step();
    // Every flag but the main one set, to see which the step clears and which it leaves.
    for (const char* f : kFlags) level.animator->SetBool(f, f != std::string(c.mainFlag));
    // Comes right before the step that is checked. The row with speed -1 relies on this: no tilt
    // is applied, so the state has to come from the speed left over from before the step.
    c.setup(*level.player);
    level.Step();
    EXPECT_EQ(level.player->state, c.expected);
    for (const char* f : kFlags) EXPECT_EQ(level.animator->GetBool(f), c.trueAfter.count(f) == 1) << f;
  }
}

TEST(PlayerState, AMainFlagAlreadySetIsNotWrittenAgain) {
  Released level;
  level.Step();
  ASSERT_TRUE(level.animator->GetBool("idling"));
  // Entering idle would clear this flag, as the table above shows. That it is still set after
  // three more steps proves the flags are written only when the main one is not yet set.
  level.animator->SetBool("moving", true);
  level.Step(3);
  EXPECT_EQ(level.player->state, S::Idle);
  EXPECT_TRUE(level.animator->GetBool("moving"));
}

TEST(PlayerState, StartsHeldStillWithBothButtonsOffUntilReleased) {
  // A plain Level, not Released, because the held start is what is being tested.
  Level level;
  level.Step(5);
  EXPECT_EQ(level.player->state, S::ForcedIdle);
  EXPECT_FALSE(level.jumpButton->interactable);
  EXPECT_FALSE(level.jumpTrigger->enabled());
  EXPECT_FALSE(level.blowButton->interactable);
  EXPECT_FALSE(level.blowTrigger->enabled());
  // Only the forced idle is lifted and neither Enable method is called, so it is the following
  // step that switches both buttons and their triggers back on.
  level.player->OutOfForcedIdleState();
  level.Step();
  EXPECT_EQ(level.player->state, S::Idle);
  EXPECT_TRUE(level.jumpButton->interactable && level.jumpTrigger->enabled());
  EXPECT_TRUE(level.blowButton->interactable && level.blowTrigger->enabled());
}

struct TiltCase {
  const char* name;
  CharacterFactory character;
  float accelerationX;
  float axis;
  float expectedSpeed;
};

// Tilt is scaled, clamped to the character's bound, and only then is four times the axis added.
// For the default character 0.1 gives 4, a full tilt stops at 5, and with the axis that makes 5 +
// 4 = 9. The yellow hat boy gets 6 from the same small tilt and is bound at 7, hence 11; the
// nurse's bound is 3.5.
TEST(PlayerTilt, TiltIsClampedAndTheAxisAddsFourOnTop) {
  const TiltCase cases[] = {
      {"default, small tilt", Character<PlayerController>(), 0.1f, 0, 4},
      {"default, tilt at the bound", Character<PlayerController>(), 1, 0, 5},
      {"default, tilt and axis", Character<PlayerController>(), 1, 1, 9},
      {"default, both to the left", Character<PlayerController>(), -1, -1, -9},
      {"default, axis alone", Character<PlayerController>(), 0, 0.5f, 2},
      {"yellow hat boy, small tilt", Character<PlayerYellowHatBoyController>(), 0.1f, 0, 6},
      {"yellow hat boy, tilt and axis", Character<PlayerYellowHatBoyController>(), 1, 1, 11},
      {"nurse, tilt at the bound", Character<PlayerWhiteNurseController>(), 1, 0, 3.5f},
      {"ape man, tilt and axis", Character<PlayerApeManController>(), 1, 1, 9},
  };
  for (const TiltCase& c : cases) {
    SCOPED_TRACE(c.name);
    Released level({.character = c.character});
    wl::AxisSettings& axis = level.input().axisSettings();
    axis.sensitivity = axis.gravity = 1000;  // no ramp: the value is there in the first frame
    level.input().SetAccelerationX(c.accelerationX);
    level.input().SetRawAxis(c.axis);
    // A Frame and not a Step, since the raw axis only reaches the smoothed value when the input
    // clock moves.
    level.Frame();
    EXPECT_NEAR(level.player->speed, c.expectedSpeed, 1e-4f);
    EXPECT_NEAR(level.playerBody->velocity().x, c.expectedSpeed, 1e-3f);
  }
}

TEST(PlayerReactions, ATripSlidesAtTwoAndMirrorsOnlyToTheLeft) {
  struct {
    float tilt;
    float slide;
    bool mirrored;
  } const cases[] = {{0, 2, false}, {0.05f, 2, false}, {-0.05f, -2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tilt);
    Released level;
    level.input().SetAccelerationX(c.tilt);
    // Gives the character a direction before the trip: a tilt of -0.05 leaves it moving left, and
    // the slide follows that sign. From rest it slides to the right.
    level.Step();
    // With the tilt gone, the speed of 2 can only come from the trip itself.
    level.input().SetAccelerationX(0);
    level.player->Trip();
    level.Step(3);
    EXPECT_EQ(level.player->state, S::Tripped);
    EXPECT_FLOAT_EQ(level.player->speed, c.slide);
    EXPECT_NEAR(level.playerBody->velocity().x, c.slide, 1e-3f);
    EXPECT_EQ(level.playerSprite->flipX, c.mirrored);
    EXPECT_FALSE(level.jumpButton->interactable);
    EXPECT_FALSE(level.blowButton->interactable);
    // Called by name, the way an animation clip does it; the result tells whether the name was
    // found. Standing up also takes back the mirroring.
    EXPECT_TRUE(level.player->Invoke("StandUp", ""));
    EXPECT_FALSE(level.player->onTrippedState);
    EXPECT_FALSE(level.playerSprite->flipX);
  }
}

TEST(PlayerReactions, InTheAirAReactionKeepsTheLastSpeedAndRoughGroundHalvesIt) {
  using Op = void (PlayerController::*)();
  struct {
    const char* name;
    Op apply;
    S state;
  } const cases[] = {{"love", &PlayerController::Love, S::Loved},
                     {"soiling", &PlayerController::EatShit, S::Shitted},
                     {"trip", &PlayerController::Trip, S::Tripped}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Released level;
    // High enough that the character is still falling at the last check.
    level.PlacePlayer({0, 30});
    // The default character turns tilt into speed at 40 to 1, so this gives 3, below its bound of
    // 5.
    level.input().SetAccelerationX(3.f / 40);
    level.Step(2);
    ASSERT_NEAR(level.player->speed, 3, 1e-5f);
    (level.player->*c.apply)();
    // Without tilt a free character's speed would drop to 0, so the 3 expected below is the speed
    // kept from before the reaction.
    level.input().SetAccelerationX(0);
    level.Step(2);
    EXPECT_EQ(level.player->state, c.state);
    EXPECT_NEAR(level.player->speed, 3, 1e-5f);
    EXPECT_NEAR(level.playerBody->velocity().x, 3, 1e-3f);
    // The halving repeats for as long as this stays set: 3, then 1.5, then 0.75.
    level.player->onRough = true;
    level.Step();
    EXPECT_NEAR(level.player->speed, 1.5f, 1e-5f);
    level.Step();
    EXPECT_NEAR(level.player->speed, 0.75f, 1e-5f);
  }
}

TEST(PlayerReactions, TheNurseIgnoresKissesAndDroppingsButNotTrips) {
  // The default character runs through the same calls, which shows that they do raise the flags
  // when nothing blocks them.
  for (bool nurse : {false, true}) {
    SCOPED_TRACE(nurse ? "nurse" : "default");
    Released level({.character = nurse ? Character<PlayerWhiteNurseController>() : Character<PlayerController>()});
    level.player->Love();
    EXPECT_EQ(level.player->onLovedState, !nurse);
    level.player->EatShit();
    EXPECT_EQ(level.player->onShittedState, !nurse);
    level.player->Trip();
    EXPECT_TRUE(level.player->onTrippedState);
    // The reaction clips end them by name.
    EXPECT_TRUE(level.player->Invoke("DoNotLove", ""));
    // Both names must be found on the nurse as well, although her flags were never raised.
    EXPECT_TRUE(level.player->Invoke("DoNotEatShit", ""));
    EXPECT_FALSE(level.player->onLovedState || level.player->onShittedState);
  }
}

TEST(PlayerReactions, NoKissOrSoilingWhileDead) {
  Released level;
  // The test above shows the same two calls taking effect on a living default character, so death
  // is the only difference here.
  level.player->Dead();
  level.player->Love();
  level.player->EatShit();
  EXPECT_FALSE(level.player->onLovedState);
  EXPECT_FALSE(level.player->onShittedState);
}

// The held character's velocity is reset in each step before gravity acts, so it sinks at a steady
// 0.785. If the speed built up, the fifth step would show about 3.92.
TEST(PlayerForcedIdle, InTheAirOnlyOneStepOfGravityIsEverAdded) {
  Level level({.playerAt = {0, 30}});
  for (int i = 0; i < 5; ++i) {
    level.Step();
    EXPECT_NEAR(level.playerBody->velocity().y, -kGravityStep, 1e-4f) << "step " << i;
    EXPECT_FLOAT_EQ(level.playerBody->velocity().x, 0);
  }
}

// The force acts for a single step, so 650 gives (650 - 39.24) * 0.02, about 12.2 upwards; 900
// gives about 17.2 and 520 about 9.6.
TEST(PlayerJump, EachCharacterJumpsWithItsOwnForceFromTheGround) {
  struct {
    const char* name;
    CharacterFactory character;
    float force;
  } const cases[] = {{"default", Character<PlayerController>(), 650},
                     {"ape man", Character<PlayerApeManController>(), 900},
                     {"coloured egg", Character<PlayerColoredEggController>(), 520}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Released level({.character = c.character});
    level.Step();
    level.player->Jump();
    level.Step();
    // A force over one step with mass 1, against gravity scale 4.
    EXPECT_NEAR(level.playerBody->velocity().y, (c.force - 9.81f * 4) * 0.02f, 1e-3f);
  }
}

TEST(PlayerJump, NoJumpOffTheGroundForTheDefaultCharacter) {
  Released level({.playerAt = {0, 30}});
  level.Step();
  // Set by hand so that this flag can't be what stops the jump; only being off the ground is left
  // to do it.
  level.player->canJump = true;
  const float before = level.playerBody->velocity().y;
  level.player->Jump();
  level.Step();
  EXPECT_NEAR(level.playerBody->velocity().y, before - kGravityStep, 1e-4f);
}

TEST(PlayerJump, TheEggJumpsAgainOnlyOnceItFalls) {
  Released level({.character = Character<PlayerColoredEggController>()});
  level.Step();
  level.player->Jump();
  level.Step();
  level.Step();  // off the ground now
  ASSERT_EQ(level.player->state, S::Jump);
  // Rising: pressing does nothing.
  for (int guard = 0; level.playerBody->velocity().y > 0; ++guard) {
    // Ends the test if the character never starts to fall. Leaving at about 9.6 and losing 0.785 a
    // step, it needs some thirteen steps, far fewer than 100.
    ASSERT_LT(guard, 100);
    ASSERT_FALSE(level.player->canJump);
    const float before = level.playerBody->velocity().y;
    level.player->Jump();
    level.Step();
    // Exactly one step of gravity and nothing else, so the press added no force.
    EXPECT_NEAR(level.playerBody->velocity().y, before - kGravityStep, 1e-4f);
  }
  level.Step();  // the first falling step allows the next jump
  ASSERT_EQ(level.player->state, S::Jump);
  EXPECT_TRUE(level.player->canJump);
  EXPECT_TRUE(level.jumpButton->interactable);
  EXPECT_FALSE(level.blowButton->interactable);
  const float before = level.playerBody->velocity().y;
  level.player->Jump();
  level.Step();
  // The jump in the air uses 710 instead of the 520 from the ground, and it adds to the falling
  // speed instead of replacing it: about 13.4 on top of a negative value.
  EXPECT_NEAR(level.playerBody->velocity().y, before + (710 - 9.81f * 4) * 0.02f, 1e-3f);
}

}  // namespace
