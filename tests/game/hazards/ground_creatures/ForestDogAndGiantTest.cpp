// The forest dog: asleep, creeping, leaping once the character is more than
// two units past it (not at two), into the foreground half a second later,
// and gone when a leaping dog leaves the view; its bite. The
// giant: legs moving one at a time, the stamp killing only while the giant
// walks and a stamp area is down, removal far behind.
#include <gtest/gtest.h>

#include "game/hazards/ground_creatures/CreatureFixture.h"

namespace {

using namespace creatures;

TEST(ForestDog, CreepsWhileNearAndLeapsOnlyOnceTheCharacterIsMoreThanTwoPast) {
  CreatureLevel l;
  ForestDogController& dog = l.AddForestDog(2.5f);
  l.Step();
  EXPECT_TRUE(dog.alive);
  l.PlacePlayer({-1, kStandY});  // dx 3.5: awake but still
  l.Step(5);
  EXPECT_FLOAT_EQ(dog.transform().position().x, 2.5f);
  // After one creep of 0.02 the dog is at 2.52: a character at 4.52 is exactly two past.
  l.PlacePlayer({4.52f, kStandY});
  l.Step();
  EXPECT_NEAR(dog.transform().position().x, 2.52f, 1e-5);
  EXPECT_FALSE(dog.hunt);
  l.PlacePlayer({4.6f, kStandY});
  l.Step();
  EXPECT_TRUE(dog.hunt);
  auto* body = dog.gameObject().GetComponent<wl::Body>();
  EXPECT_TRUE(body->simulated());
  EXPECT_TRUE(dog.gameObject().GetComponent<wl::Animator>()->enabled());
  l.Step();
  EXPECT_GT(body->velocity().x, 0);
  EXPECT_GT(body->velocity().y, 0);
  auto* sprite = dog.gameObject().GetComponent<wl::SpriteRenderer>();
  EXPECT_EQ(sprite->sortingLayer, "Default");
  l.Step(25);
  EXPECT_EQ(sprite->sortingLayer, "Foreground");
  EXPECT_EQ(sprite->sortingOrder, 1);
}

TEST(ForestDog, LeavesTheViewOnlyWhenLeaping) {
  CreatureLevel l;
  ForestDogController& dog = l.AddForestDog(30);
  wl::Handle<wl::GameObject> handle(&dog.gameObject());
  l.Step();
  dog.OnBecameInvisible();
  l.Step();
  ASSERT_TRUE(handle);
  dog.hunt = true;
  dog.OnBecameInvisible();
  l.Step();
  EXPECT_FALSE(handle);
}

TEST(ForestDog, BitesWhenItLandsOnTheCharacter) {
  CreatureLevel l;
  ForestDogController& dog = l.AddForestDog(-3);
  l.Step(2);
  ASSERT_TRUE(dog.hunt);
  EXPECT_FALSE(l.player->onDeadState);
  // Wherever its leap takes it, meeting the character kills.
  dog.gameObject().GetComponent<wl::Body>()->SetGravityScale(0);
  dog.transform().SetPosition({0, 0.5f});
  l.Step(2);
  EXPECT_TRUE(l.player->onDeadState);
}

TEST(Giant, MovesOneLegAtATimeWhileTheCharacterIsNear) {
  CreatureLevel l;
  GiantController& giant = l.AddGiant(10.55f);  // left leg at 10: dx exactly 10 does not wake it
  l.Step(3);
  EXPECT_FALSE(giant.animator->enabled());
  EXPECT_FLOAT_EQ(giant.leftLeg->transform().position().x, 10);
  l.PlacePlayer({0.5f, kStandY});
  l.Step(10);
  EXPECT_TRUE(giant.animator->enabled());
  EXPECT_NEAR(giant.leftLeg->transform().position().x, 10 - 0.1f, 1e-4);
  EXPECT_NEAR(giant.rightLeg->transform().position().x, 11.1f, 1e-4);
  giant.MoveRightLeg();
  EXPECT_FALSE(giant.onLeftLegMove);
  EXPECT_TRUE(giant.onRightLegMove);
  EXPECT_EQ(giant.animator->GetCurrentStateInfo(0).name, "GiantMoveRightLeg");
  l.Step(10);
  EXPECT_NEAR(giant.leftLeg->transform().position().x, 10 - 0.1f, 1e-4);
  EXPECT_NEAR(giant.rightLeg->transform().position().x, 11.0f, 1e-4);
  giant.MoveLeftLeg();
  EXPECT_TRUE(giant.onLeftLegMove);
  EXPECT_EQ(giant.animator->GetCurrentStateInfo(0).name, "GiantMoveLeftLeg");
}

TEST(Giant, StampsKillOnlyWhileAFootIsDownAndTheGiantWalks) {
  {
    // Far: a stamp area on the character does nothing.
    CreatureLevel l;
    GiantController& giant = l.AddGiant(0.55f);
    l.PlacePlayer({-10, kStandY});
    l.Step();
    giant.leftShock->transform().SetPosition({-10, 0.3f});
    giant.leftShock->SetActive(true);
    l.Step(3);
    EXPECT_TRUE(giant.onCollidePlayer);
    EXPECT_FALSE(l.player->onDeadState);
  }
  {
    CreatureLevel l;
    GiantController& giant = l.AddGiant(0.55f);
    l.Step(3);
    EXPECT_FALSE(l.player->onDeadState);  // feet raised: no stamp areas
    giant.rightShock->SetActive(true);
    giant.rightShock->transform().SetPosition({0, 0.3f});
    l.Step(3);
    EXPECT_TRUE(l.player->onDeadState);
  }
}

TEST(Giant, GoesOnceFarBehind) {
  CreatureLevel l;
  GiantController& giant = l.AddGiant(0.55f);
  wl::Handle<wl::GameObject> handle(&giant.gameObject());
  // dx exactly -10 is still in range: the left leg steps on, to 0.01 short of it.
  l.PlacePlayer({10, kStandY});
  l.Step();
  ASSERT_TRUE(handle);
  EXPECT_NEAR(giant.leftLeg->transform().position().x, -0.01f, 1e-5);
  l.Step();
  EXPECT_FALSE(handle);
}

}  // namespace
