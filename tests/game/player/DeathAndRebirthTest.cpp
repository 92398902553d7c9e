// Distance and score, death and the rebirth offer, pits, rebirth placement
// and the finish line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture/Level.h"
#include "game/player/PlayerColoredEggController.h"

namespace {

using namespace level_fixture;
using S = PlayerController::States;

// Lets the character go before a case begins: one step under the starting hold, then Go, then one
// step for the release to take effect.
struct Released : Level {
  explicit Released(LevelOptions o = {}) : Level(std::move(o)) {
    Step();
    Go();
    Step();
  }
};

// A walk given as the character's x at successive steps, with the distance and score expected at
// its end.
struct WalkCase {
  const char* name;
  std::vector<float> xs;  // one fixed step at each
  const char* shown;      // "" while no step has changed it
  int score;
};

// The count n goes up when x reaches 3(n + 1) and down when x falls to 3(n - 1), so neighbouring
// bands overlap and the same x can show different counts. In {3, 5, 1, 0} the 3 gives n = 1 with
// limits 6 and 0; 5 and 1 lie between them, and 0 brings n back to 0.
TEST(Distance, TheShownDistanceAndTheScoreFollowThreeUnitBandsBothWays) {
  const WalkCase cases[] = {
      {"short of the first band", {2.9f}, "", 0},
      {"reaching 3 shows 1", {3}, "1", 1},
      {"walking back to 0 takes the point back", {3, 0}, "0", 0},
      {"on to -3 goes below the start", {3, 0, -3}, "-1", -1},
      {"anywhere strictly inside the band changes nothing", {3, 5, 1, 0.01f, 5.99f}, "1", 1},
      {"band after band", {3, 6, 9, 12}, "4", 4},
      {"back from 5 to 1 keeps 1, on to 0 shows 0", {3, 5, 1, 0}, "0", 0},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The character stays held here: the count depends on its x alone, and PlacePlayer sets that
    // for each step.
    Level level;
    level.Step();
    for (float x : c.xs) {
      level.PlacePlayer({x, kStandY});
      level.Step();
    }
    EXPECT_EQ(level.player->distanceValueString, c.shown);
    EXPECT_EQ(level.player->scoreNumber, c.score);
    // The label is compared only once a step has written it; until then its text is whatever the
    // level started with.
    if (*c.shown) EXPECT_EQ(level.distanceText->text, std::string("路程：") + c.shown);
    if (c.score != 0 || *c.shown) EXPECT_EQ(level.scoreText->text, "分数：" + std::to_string(c.score));
    const int n = *c.shown ? std::stoi(c.shown) : 0;
    // An empty string means the count is still 0, with limits 3 and -3.
    EXPECT_FLOAT_EQ(level.player->distanceNumberAddOne, 3.f * (n + 1));
    EXPECT_FLOAT_EQ(level.player->distanceNumberMinusOne, 3.f * (n - 1));
  }
}

TEST(Distance, AtMostOneBandPerStepSoAFarJumpCatchesUpStepByStep) {
  Level level;
  level.Step();
  level.PlacePlayer({12.5f, kStandY});
  for (int expected = 1; expected <= 4; ++expected) {
    level.Step();
    EXPECT_EQ(level.player->distanceValueString, std::to_string(expected));
    EXPECT_EQ(level.player->scoreNumber, expected);
  }
  // At count 4 the limits are 15 and 9, and 12.5 lies between them, so further steps change
  // nothing.
  level.Step(3);
  EXPECT_EQ(level.player->distanceValueString, "4");
  // Put back far behind, as a rebirth beside a lagging plane does: a point lost
  // per step until the band around the new x is reached. x = 0.5 lies inside
  // the band of 1 (0 < x < 6), so the count stops there.
  level.PlacePlayer({0.5f, kStandY});
  for (int expected = 3; expected >= 1; --expected) {
    level.Step();
    EXPECT_EQ(level.player->distanceValueString, std::to_string(expected));
    EXPECT_EQ(level.player->scoreNumber, expected);
  }
  level.Step(5);
  EXPECT_EQ(level.player->distanceValueString, "1");
  EXPECT_EQ(level.player->scoreNumber, 1);
}

TEST(Distance, ShowingThirtySetsTheAnalyticsFlagEachTimeItIsReached) {
  Level level;
  level.Step();
  level.PlacePlayer({90, kStandY});
  // One band per step makes 29 steps show 29, although x has been at 90 from the start.
  level.Step(29);
  EXPECT_FALSE(AnalyticsController::DistanceGreaterThan30);
  level.Step();
  EXPECT_EQ(level.player->distanceValueString, "30");
  EXPECT_TRUE(AnalyticsController::DistanceGreaterThan30);
  // Cleared by hand, so that the second arrival at 30 has to set it again. Going to 87 first is
  // needed because the flag is set by the change to 30, and 87 is the lower limit at that count.
  AnalyticsController::DistanceGreaterThan30 = false;
  level.PlacePlayer({87, kStandY});
  level.Step();
  EXPECT_EQ(level.player->distanceValueString, "29");
  EXPECT_FALSE(AnalyticsController::DistanceGreaterThan30);
  level.PlacePlayer({90, kStandY});
  level.Step();
  EXPECT_TRUE(AnalyticsController::DistanceGreaterThan30);
}

TEST(Death, DyingCountsOnceAndStopsTheCharacterOnTheGround) {
  Released level;
  level.input().SetAccelerationX(0.1f);
  level.Step(3);
  // Makes sure the character is really moving, at close to 0.1 x 40 = 4 units per second, or the
  // stop checked below would prove nothing.
  ASSERT_GT(level.playerBody->velocity().x, 3);
  // Death has to clear both of these states as well, so they are set just before it.
  level.player->Trip();
  level.player->ForceIdle();
  level.player->Dead();
  // The second call must change nothing: the death count below stays at 1.
  level.player->Dead();
  EXPECT_EQ(AnalyticsController::DeadTimes, 1);
  EXPECT_TRUE(level.ahSound->isPlaying());
  EXPECT_TRUE(level.deadSound->isPlaying());  // scheduled half a second later
  level.Step(2);
  EXPECT_EQ(level.player->state, S::Dead);
  EXPECT_TRUE(level.animator->GetBool("isDead"));
  EXPECT_FLOAT_EQ(level.player->speed, 0);
  EXPECT_NEAR(level.playerBody->velocity().x, 0, 1e-4f);
  EXPECT_FALSE(level.player->onTrippedState || level.player->onForcedIdleState);
  EXPECT_FALSE(level.jumpButton->interactable || level.blowButton->interactable);
}

TEST(Death, TheRebirthOfferComesOnceTheDeathSoundHasEndedAndReturnsIfHidden) {
  Released level;
  level.player->Dead();
  // The sound starts 0.5 s after the death and then plays its full length. Unscaled time is used
  // because the end is measured on the real clock.
  const double soundEnds = level.engine.time().unscaledTime + 0.5 + level.deadSound->length();
  ASSERT_GT(level.deadSound->length(), 0);
  int frames = 0;
  // The offer must not appear while the sound counts as playing, which includes the half second
  // before it starts. The limit of 1000 frames ends the loop if the offer never comes.
  while (!level.rebirthConfirm->activeSelf() && frames < 1000) {
    EXPECT_TRUE(level.deadSound->isPlaying());
    level.Frame();
    ++frames;
  }
  EXPECT_FALSE(level.deadSound->isPlaying());
  // The tolerance is just over one 0.02 s step, since the end can only be noticed on a frame.
  EXPECT_NEAR(level.engine.time().unscaledTime, soundEnds, 0.021);
  level.rebirthConfirm->SetActive(false);  // the pause panel hides it
  level.Frame();
  EXPECT_TRUE(level.rebirthConfirm->activeSelf());
}

// Where both start, which of them has a pit beneath it, and the x at which both should come back.
struct RebirthCase {
  const char* name;
  float playerX, planeX;
  bool playerInPit, planeInPit;  // a pit under the character's or the plane's x
  float rebirthX;
};

// The rebirth x is the smaller of the two x values, moved 1.5 back if that one is in a pit: for a
// pit at 50, 50 - 1.5 = 48.5. A pit under the one ahead does not matter, so a character at 40 with
// the plane's pit at 45 returns at 40.
TEST(Rebirth, TheCharacterComesBackBesideWhicheverIsBehindAndThePlaneFiveAbove) {
  const RebirthCase cases[] = {
      {"character in a pit at 50, plane at 60", 50, 60, true, false, 48.5f},
      {"plane in a pit ahead of the character", 40, 45, false, true, 40},
      {"plane in a pit behind the character", 60, 50, false, true, 48.5f},
      {"no pit, plane behind", 20, 10, false, false, 10},
      {"no pit, character behind", 10, 20, false, false, 10},
      {"character and plane each in a pit", 50, 60, true, true, 48.5f},
  };
  for (const RebirthCase& c : cases) {
    SCOPED_TRACE(c.name);
    Released level;
    level.plane->windforce = 0;  // the plane stays where it is put
    if (c.playerInPit) level.AddPit(c.playerX);
    if (c.planeInPit) level.AddPit(c.planeX);
    level.planeObject->transform().SetPosition({c.planeX, 1});
    level.PlacePlayer({c.playerX, kStandY});
    level.Step(2);
    // A pit brings on the death by itself, even when only the plane falls in, so Dead is called
    // just for the cases without one.
    if (!c.playerInPit && !c.planeInPit) level.player->Dead();
    level.Step(2);
    ASSERT_TRUE(level.player->onDeadState);
    EXPECT_EQ(bool(level.player->pitWithPlayer), c.playerInPit);
    EXPECT_EQ(bool(level.player->pitWithPlane), c.planeInPit);
    // In a pit the real character is hidden and taken out of the simulation, and the pit's own
    // FakePlayer shows the death animation.
    if (c.playerInPit) {
      EXPECT_FALSE(level.playerSprite->enabled());
      EXPECT_FALSE(level.playerBody->simulated());
      auto* fake = level.player->pitWithPlayer->Find("FakePlayer");
      EXPECT_TRUE(fake->activeSelf());
      EXPECT_TRUE(fake->GetComponent<wl::Animator>()->GetBool("isDead"));
    }
    // The plane's object is switched off as a whole, unlike the character's, so the rebirth has to
    // activate it again.
    if (c.planeInPit) {
      EXPECT_FALSE(level.planeObject->activeSelf());
      EXPECT_TRUE(level.player->pitWithPlane->Find("FakePlane")->activeSelf());
    }
    // Collected before the rebirth, which clears both handles; the pits are needed afterwards to
    // check that their fake figures are hidden again.
    std::vector<wl::GameObject*> pits;
    if (level.player->pitWithPlayer) pits.push_back(level.player->pitWithPlayer.get());
    if (level.player->pitWithPlane) pits.push_back(level.player->pitWithPlane.get());
    // Wind and ground contact are put out of order on purpose, so that the values found after the
    // rebirth must come from its reset.
    level.plane->windforce = 2.5f;
    level.plane->onGround = true;
    const int score = level.player->scoreNumber;

    level.player->Rebirth();
    EXPECT_FLOAT_EQ(level.player->rebirthPositionX, c.rebirthX);
    EXPECT_NEAR(level.player->rebirthPositionY, kStandY, 1e-4f);
    EXPECT_NEAR(level.playerObject->transform().position().x, c.rebirthX, 1e-4f);
    EXPECT_NEAR(level.playerObject->transform().position().y, kStandY, 1e-4f);
    EXPECT_NEAR(level.planeObject->transform().position().x, c.rebirthX, 1e-4f);
    EXPECT_NEAR(level.planeObject->transform().position().y, kStandY + 5, 1e-4f);
    EXPECT_TRUE(level.planeObject->activeSelf());
    EXPECT_FALSE(level.plane->onDisappearedState || level.plane->onGround || level.plane->onForcedIdleState);
    EXPECT_FLOAT_EQ(level.plane->windforce, 1);
    EXPECT_EQ(level.windText->text, "风力：40");
    EXPECT_EQ(level.planeBody->velocity(), (wl::Vec2{0, 0}));
    // Read straight after the call, before further steps let the distance count follow the new x
    // and change the score too.
    EXPECT_EQ(level.player->scoreNumber, score - 10);
    EXPECT_FALSE(level.player->onDeadState);
    EXPECT_FALSE(level.animator->GetBool("isDead"));
    EXPECT_TRUE(level.playerSprite->enabled());
    EXPECT_TRUE(level.playerBody->simulated());
    EXPECT_FALSE(level.player->pitWithPlayer || level.player->pitWithPlane);
    for (wl::GameObject* pit : pits) {
      EXPECT_FALSE(pit->Find("FakePlayer")->activeSelf());
      EXPECT_FALSE(pit->Find("FakePlane")->activeSelf());
    }
    // Both bodies take the new places: the character stands there, the plane flies on from above it.
    level.Step(5);
    EXPECT_NEAR(level.playerObject->transform().position().x, c.rebirthX, 1e-3f);
    EXPECT_NEAR(level.playerObject->transform().position().y, kStandY, 0.02f);
    EXPECT_TRUE(level.player->onGround);
    // The reset wind of 1 carries the plane 1 unit per second: five steps of 0.02 s move it 0.1,
    // with its height unchanged.
    EXPECT_NEAR(level.planeObject->transform().position().x, c.rebirthX + 5 * 0.02f, 1e-3f);
    EXPECT_NEAR(level.planeObject->transform().position().y, kStandY + 5, 1e-3f);
    EXPECT_EQ(level.plane->state, PlaneController::States::Fly);
  }
}

TEST(Rebirth, ALivingCharacterIsNotMovedAndARescueLeavesThePlaneAlone) {
  Released level;
  level.PlacePlayer({7, kStandY});
  level.Step(2);
  level.player->Rebirth();
  EXPECT_NEAR(level.playerObject->transform().position().x, 7, 1e-3f);
  // Two steps at x = 7 pass the limits 3 and 6 and give 2 points; a rebirth that went ahead would
  // have taken 10 of them.
  EXPECT_EQ(level.player->scoreNumber, 2);

  level.planeObject->transform().SetPosition({20, 3});
  level.plane->onMercy = true;
  level.player->Dead();
  level.player->Rebirth();
  EXPECT_NEAR(level.playerObject->transform().position().x, 7, 1e-3f);
  // This is the telling check: without onMercy the plane would be put above the character, at x =
  // 7. The character's own x is 7 either way, being the smaller of 7 and 20.
  EXPECT_EQ(level.planeObject->transform().position(), (wl::Vec2{20, 3}));
  EXPECT_FALSE(level.player->onDeadState);
}

TEST(Rebirth, GravityComesBackAtTheCharactersOwnScale) {
  struct {
    const char* name;
    CharacterFactory character;
    float scale;
  } const cases[] = {{"default", Character<PlayerController>(), 4}, {"egg", Character<PlayerColoredEggController>(), 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Released level({.character = c.character});
    // Both gravity and movement are switched off first, so the rebirth has to restore them; the
    // scale must be the variant's own, 2 for the egg and not the default 4.
    level.player->DisableGravity();
    EXPECT_FLOAT_EQ(level.playerBody->gravityScale(), 0);
    level.player->canMove = false;
    level.player->Dead();
    level.player->Rebirth();
    EXPECT_FLOAT_EQ(level.playerBody->gravityScale(), c.scale);
    EXPECT_TRUE(level.player->canMove);
  }
}

TEST(SurfaceProbe, FindsTheGroundTopOrNothingOverAGap) {
  Released level;
  // A hit returns the asked x with the height of the ground's top. Over a gap the answer is (0,
  // 0), so the asked x is lost.
  EXPECT_EQ(level.surface->CheckSurface(3), (wl::Vec2{3, 0}));
  EXPECT_EQ(level.surface->CheckSurface(1500), (wl::Vec2{0, 0}));
}

// Crossing the line and finishing are separate: crossing in the air only stops the sideways
// movement, while the buttons and the final hold wait for the ground.
TEST(Finish, ReachedInTheAirItStopsSidewaysAndFinishesOnlyOnLanding) {
  Released level;
  level.pauseButton->interactable = true;  // as the countdown leaves it
  level.input().SetAccelerationX(0.1f);
  level.PlacePlayer({301, 3});
  level.Step();  // records x = 301
  // The finish check works from the x recorded a step earlier, so it takes this second step to
  // stop the character.
  level.Step();
  EXPECT_FLOAT_EQ(level.player->speed, 0);
  EXPECT_NEAR(level.playerBody->velocity().x, 0, 1e-4f);
  EXPECT_FALSE(level.player->onFinishLine);
  EXPECT_TRUE(level.pauseButton->interactable);
  // Allows up to 100 steps, or 2 s, for the fall from y = 3; the assertion after it fails if the
  // character never finishes.
  for (int i = 0; i < 100 && !level.player->onFinishLine; ++i) level.Step();
  ASSERT_TRUE(level.player->onFinishLine);
  EXPECT_TRUE(level.player->onGround);
  EXPECT_FALSE(level.pauseButton->interactable);
  EXPECT_FALSE(level.jumpButton->interactable || level.blowButton->interactable);
  EXPECT_TRUE(level.player->onForcedIdleState);
  level.player->OutOfForcedIdleState();  // nothing lets it go again
  level.Step();
  EXPECT_TRUE(level.player->onForcedIdleState);
  // It moved sideways only in the step before the finish check saw x = 301,
  // at the tilt's 0.1 x 40 = 4 units per second.
  EXPECT_NEAR(level.playerObject->transform().position().x, 301 + 4 * 0.02f, 1e-3f);
}

}  // namespace
