// The coin and the coin bomb: who takes a coin and what it leaves behind, and
// what sets a bomb off, whom it harms and how it goes.
#include <gtest/gtest.h>

#include <string>

#include "game/hazards/airborne/AirborneFixture.h"
#include "game/hazards/airborne/CoinBombController.h"
#include "game/hazards/airborne/CoinController.h"

namespace {

using namespace airborne_fixture;
using P = PlaneController::States;

struct CoinLevel : AirLevel {
  CoinLevel() {
    Step();
    Go();
  }

  /// A coin at `at` whose chime and sparkle sit on an object of their own, as the prefab has it.
  CoinController& AddCoin(wl::Vec2 at) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& stays = engine.CreateObject("Collected");
    auto& chime = stays.AddComponent<wl::AudioSource>();
    chime.clip = "coin";
    wl::GameObject& sparkle = engine.CreateObject("Sparkle", &stays);
    sparkle.SetActive(false);
    CoinController& coin = Trigger("Coin", at, 0.3f).AddComponent<CoinController>();
    coin.coinSound = &chime;
    coin.sparkle = &sparkle;
    return coin;
  }

  CoinBombController& AddBomb(wl::Vec2 at) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& o = Trigger("CoinBomb", at, 0.3f);
    o.AddComponent<wl::Animator>().controller = "anim/controllers/coin_bomb.json";
    CoinBombController& bomb = o.AddComponent<CoinBombController>();
    bomb.plane = planeObject;
    bomb.explodeSound = &Sound("ExplodeSound", "coin_bomb");
    return bomb;
  }

  void PlacePlane(wl::Vec2 at) { planeObject->transform().SetPosition(at); }
};

TEST(Coin, TheCharacterOrThePlaneTakesItForOnePointAndItsChimeAndSparkleOutliveIt) {
  struct {
    const char* name;
    bool byPlayer, byPlane;
  } const cases[] = {{"the character", true, false}, {"the plane", false, true}, {"both in one step", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CoinLevel level;
    // Where the toucher already is: moving the character would score distance too.
    const wl::Vec2 player = level.playerObject->transform().position();
    if (c.byPlayer && c.byPlane) level.PlacePlane(player);
    const wl::Vec2 at = c.byPlayer ? player : level.planeObject->transform().position();
    wl::Handle<CoinController> coin = &level.AddCoin(at);
    wl::Handle<wl::AudioSource> chime = coin->coinSound;
    wl::Handle<wl::GameObject> sparkle = coin->sparkle;
    level.Step(2);
    EXPECT_FALSE(coin) << "taken";
    EXPECT_EQ(level.PlayerX(), player.x);
    EXPECT_EQ(level.player->scoreNumber, 1) << "one coin, one point";
    ASSERT_TRUE(chime);
    EXPECT_TRUE(chime->isPlaying());
    ASSERT_TRUE(sparkle);
    EXPECT_TRUE(sparkle->activeSelf());
  }
}

TEST(Coin, SomethingElseLeavesItWhereItIs) {
  CoinLevel level;
  wl::Handle<CoinController> coin = &level.AddCoin({6, 2});
  level.Step();
  level.Thing("RoadBlockTrap", {6, 2});
  level.Thing("", {6, 2});
  level.Step(3);
  EXPECT_TRUE(coin);
  EXPECT_EQ(level.player->scoreNumber, 0);
  EXPECT_FALSE(coin->coinSound->isPlaying());
}

TEST(CoinBomb, WhatSetsItOffAndWhomItHarms) {
  struct {
    const char* name;
    const char* tag;  // "Player" and "Plane" move the actor itself onto the bomb
    bool explodes, playerDies, planeGone;
  } const cases[] = {
      {"the character dies", "Player", true, true, false},
      {"the plane vanishes and the character dies through it", "Plane", true, true, true},
      {"a road block trap sets it off and nobody is hurt", "RoadBlockTrap", true, false, false},
      {"anything else leaves it armed", "", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CoinLevel level;
    const wl::Vec2 at{6, 2};
    wl::Handle<CoinBombController> bomb = &level.AddBomb(at);
    level.Step();
    ASSERT_FALSE(bomb->animator->GetBool("exploding"));
    const std::string tag = c.tag;
    if (tag == "Player")
      level.PlacePlayer(at);
    else if (tag == "Plane")
      level.PlacePlane(at);
    else
      level.Thing(tag, at);
    level.Step(2);
    ASSERT_TRUE(bomb) << "still bursting";
    EXPECT_EQ(bomb->animator->GetBool("exploding"), c.explodes);
    EXPECT_EQ(bomb->explodeSound->isPlaying(), c.explodes);
    EXPECT_EQ(level.plane->state == P::Disappeared, c.planeGone);
    level.Step(kStepsPerSecond);  // the character's death through a vanished plane takes a step or two
    EXPECT_EQ(level.player->onDeadState, c.playerDies);
    // The explosion's clip removes the bomb at its end; an armed bomb stays.
    EXPECT_EQ(!bomb, c.explodes);
  }
}

TEST(CoinBomb, ItsTriggerStaysLiveWhileItBursts) {
  CoinLevel level;
  CoinBombController& bomb = level.AddBomb({6, 2});
  level.Step();
  level.Thing("RoadBlockTrap", {6, 2});
  level.Step(2);
  ASSERT_TRUE(bomb.animator->GetBool("exploding"));
  EXPECT_FALSE(level.player->onDeadState);
  level.PlacePlayer({6, 2});
  level.Step(2);
  EXPECT_TRUE(level.player->onDeadState) << "a touch during the explosion still kills";
}

TEST(CoinBomb, ItsAnimationCallsDisappear) {
  CoinLevel level;
  wl::Handle<CoinBombController> bomb = &level.AddBomb({6, 2});
  level.Step();
  EXPECT_TRUE(bomb->methods().Has("Disappear"));
  EXPECT_TRUE(bomb->Invoke("Disappear", ""));
  EXPECT_TRUE(bomb) << "the removal waits for the end of the step";
  level.Step();
  EXPECT_FALSE(bomb);
}

}  // namespace
