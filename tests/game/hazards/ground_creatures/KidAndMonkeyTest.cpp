// The kid and the monkey: waking by range, the first item at the first step
// awake, walking within its stretch, the pool recycled front to back; the
// monkey's mirrored drop and the ape man it spares; the items soiling and
// tripping, and going back to the front of the pool.
#include <gtest/gtest.h>

#include "game/hazards/ground_creatures/CreatureFixture.h"
#include "game/player/PlayerWhiteNurseController.h"

namespace {

using namespace creatures;

TEST(Kid, WakesStrictlyInsideItsRangeAndLeavesItsFirstItemAtOnce) {
  struct Case {
    float kidX;
    bool awake;
  };
  for (const Case c : {Case{10, false}, Case{9.99f, true}, Case{-10, true}, Case{-10.01f, false}}) {
    CreatureLevel l;
    KidController& kid = l.AddKid(c.kidX);
    l.Step();
    EXPECT_EQ(kid.alive, c.awake) << c.kidX;
    wl::GameObject* first = l.engine.FindIncludingInactive("Shit1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->activeSelf(), c.awake) << c.kidX;
    if (!c.awake) continue;
    const wl::Vec2 at = first->transform().position();
    EXPECT_NEAR(at.x, c.kidX - 0.16f, 1e-4);
    EXPECT_NEAR(at.y, 0.4f - 0.24f, 1e-4);
    EXPECT_EQ(l.PoolOrder(), (std::vector<std::string>{"Shit2", "Shit3", "Shit1"}));
    EXPECT_TRUE(kid.animator->GetBool("shitting"));
    EXPECT_FALSE(kid.animator->GetBool("moving"));
  }
}

TEST(Kid, WandersWithinItsStretchAndRecyclesTheOldestItem) {
  CreatureLevel l;
  KidController& kid = l.AddKid(5);
  l.Step();
  std::vector<float> stops{5};
  for (int stop = 0; stop < 3; ++stop) {
    kid.FinishShit();
    EXPECT_GE(kid.targetPosition.x, 5 - 10);
    EXPECT_LE(kid.targetPosition.x, 5);
    EXPECT_TRUE(kid.onMove);
    EXPECT_TRUE(kid.animator->GetBool("moving"));
    int steps = 0;
    while (kid.onMove && steps++ < 400) {
      l.Step();
      EXPECT_GE(kid.transform().position().x, 5 - 10 - 1e-4);
      EXPECT_LE(kid.transform().position().x, 5 + 1e-4);
    }
    // The step that arrives leaves the next item.
    ASSERT_FALSE(kid.onMove);
    EXPECT_TRUE(kid.animator->GetBool("shitting"));
    stops.push_back(kid.transform().position().x);
  }
  // Three items, four stops: the first item has been taken again and moved to the last stop.
  EXPECT_NEAR(l.engine.FindIncludingInactive("Shit1")->transform().position().x, stops[3] - 0.16f, 1e-4);
  EXPECT_NEAR(l.engine.FindIncludingInactive("Shit2")->transform().position().x, stops[1] - 0.16f, 1e-4);
  EXPECT_EQ(l.PoolOrder(), (std::vector<std::string>{"Shit2", "Shit3", "Shit1"}));
}

TEST(Kid, TakesTheItemThatWasFirstWhenItLastTookOne) {
  CreatureLevel l;
  KidController& kid = l.AddKid(5);
  l.Step();
  kid.FinishShit();  // takes Shit2 as the next
  // Shit1, lying at the first stop, is touched meanwhile and goes to the front...
  l.engine.FindIncludingInactive("Shit1")->transform().SetAsFirstSibling();
  while (kid.onMove) l.Step();
  // ...but the kid leaves the one it took before.
  EXPECT_TRUE(l.engine.FindIncludingInactive("Shit2")->activeSelf());
  EXPECT_EQ(l.PoolOrder().back(), "Shit2");
}

TEST(Monkey, DropsToItsRightAndSparesTheApeMan) {
  {
    CreatureLevel l;
    MonkeyController& monkey = l.AddKid<MonkeyController>(3);
    l.Step();
    EXPECT_NEAR(l.engine.FindIncludingInactive("Shit1")->transform().position().x, 3.16f, 1e-4);
    EXPECT_TRUE(monkey.animator->GetBool("shitting"));
  }
  {
    CreatureLevel l;
    l.playerObject->SetName("PlayerApeMan");
    MonkeyController& monkey = l.AddKid<MonkeyController>(3);
    l.Step(50);
    EXPECT_FALSE(monkey.animator->GetBool("shitting"));
    EXPECT_FALSE(l.engine.FindIncludingInactive("Shit1")->activeSelf());
    // Its walking starts at the end of a soiling: it stays where it stood.
    EXPECT_FLOAT_EQ(monkey.transform().position().x, 3);
  }
}

TEST(Dropping, SoilsTheCharacterAndGoesBackToTheFront) {
  for (bool nurse : {false, true}) {
    LevelOptions o;
    if (nurse) o.character = Character<PlayerWhiteNurseController>();
    CreatureLevel l(o);
    KidController& kid = l.AddKid(1.5f);
    l.Step();
    ASSERT_TRUE(l.engine.FindIncludingInactive("Shit1")->activeSelf());
    kid.SetEnabled(false);
    l.PlacePlayer({1.0f, kStandY});
    l.Step(3);
    EXPECT_FALSE(l.engine.FindIncludingInactive("Shit1")->activeSelf()) << nurse;
    EXPECT_EQ(l.PoolOrder().front(), "Shit1");
    EXPECT_EQ(l.player->onShittedState, !nurse);
  }
}

TEST(BananaSkin, TripsWithItsSoundUnlessAlreadyTripped) {
  for (bool tripped : {false, true}) {
    CreatureLevel l;
    wl::GameObject* pool = nullptr;
    BananaSkinController* skin = nullptr;
    {
      wl::Engine::Batch batch(l.engine);
      pool = &l.engine.CreateObject("Pool");
      l.AddItem<BananaSkinController>(*pool, "Other", 50);
      skin = &l.AddItem<BananaSkinController>(*pool, "Skin", 3);
      skin->tripSound = &l.Sound("TripSound", "slip");
    }
    l.Step();
    ASSERT_FALSE(skin->gameObject().activeSelf());
    skin->gameObject().SetActive(true);
    l.player->onTrippedState = tripped;
    l.PlacePlayer({3.0f, kStandY});
    l.Step(2);
    EXPECT_FALSE(skin->gameObject().activeSelf());
    EXPECT_EQ(pool->GetChild(0)->name(), "Skin");
    EXPECT_TRUE(l.player->onTrippedState);
    EXPECT_EQ(skin->tripSound->isPlaying(), !tripped);
  }
}

}  // namespace
