// The creatures' placement in the two shipped levels: every kind in each,
// after the easy stretch and before the finish, clear of the pits, and every
// entry builds into the real level with its scene references found.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CreatureCourse.h"
#include "game/hazards/airborne/FlyMouseController.h"
#include "game/hazards/airborne/UFOController.h"
#include "game/hazards/airborne/WitcherController.h"

namespace {

using namespace creatures;

/// How far each kind reaches along the course from its spot: the witch's
/// patrol and throw, the bombs' landing, the fly-mouse's release points, the
/// tree's crown.
float Reach(const std::string& prefab) {
  if (prefab == "Witch") return 4.5f + 2.5f;
  if (prefab == "Hand") return 3;
  if (prefab == "AppleTree") return 2;
  return 1;
}

TEST(CreaturePlacement, EachLevelHoldsEveryKindClearOfThePitsAndTheFinishAndBuildsIntoTheLevel) {
  const std::set<std::string> kinds = {"UFO", "Witch", "FlyMouse", "Hand", "AppleTree"};
  for (const char* level : {"Level1", "Level2"}) {
    SCOPED_TRACE(level);
    const float ground = std::string(level) == "Level1" ? kLevel1Ground : kLevel2Ground;
    wl::test::Game g;
    g.Load(level);
    std::vector<float> pits;
    for (wl::GameObject* o : g.engine().FindAllWithTag("Untagged"))
      if (o->name().rfind("Pit", 0) == 0 && !o->parent()) pits.push_back(o->transform().position().x);
    ASSERT_GE(pits.size(), 7u);

    std::set<std::string> found;
    for (const json& e : Placements()[level]) {
      const std::string prefab = e["prefab"], name = e["name"];
      if (!kinds.count(prefab)) continue;  // the coins and the simple members share the file
      const float x = e["x"];
      found.insert(prefab);
      EXPECT_GE(x, 120) << name << ": after the easy members";
      EXPECT_LE(x + Reach(prefab), 285) << name << ": the finish area stays clear";
      for (float p : pits) EXPECT_GT(std::abs(x - p), Reach(prefab) + 1) << name << " near the pit at " << p;
    }
    EXPECT_EQ(found, kinds);

    // The shipped level holds them as the level generator built them.
    g.Steps(2);
    EXPECT_TRUE(g.Get<WitcherController>("Airborne/Witch1")->gemInGameController);
    EXPECT_TRUE(g.Get<FlyMouseController>("Airborne/FlyMouse1/FlyMouse")->planeController);
    auto* ufo = g.Get<UFOController>("Airborne/UFO1/UFO");
    EXPECT_GT(ufo->laserDisappearPositionY, ground);
    EXPECT_LT(ufo->laserDisappearPositionY, ground + 1.15f) << "below a standing character's head";
    EXPECT_GT(ufo->appearHeightMax, ground + 5);
    for (const std::string& m : g.log) ADD_FAILURE() << m;
  }
}

}  // namespace
