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
    json objects = json::array();
    for (const json& e : Placements()[level]) {
      const std::string prefab = e["prefab"], name = e["name"];
      const float x = e["x"];
      found.insert(prefab);
      EXPECT_GE(x, 120) << name << ": after the easy members";
      EXPECT_LE(x + Reach(prefab), 285) << name << ": the finish area stays clear";
      for (float p : pits) EXPECT_GT(std::abs(x - p), Reach(prefab) + 1) << name << " near the pit at " << p;
      objects.push_back(SceneObject(e, ground));
    }
    EXPECT_EQ(found, kinds);

    {
      wl::Engine::Batch batch(g.engine());
      wl::content::Instantiate(g.engine(), wl::content::Registry::Game(), json{{"objects", objects}},
                               std::string("placements/airborne_creatures.json: ") + level);
    }
    g.Steps(2);
    EXPECT_TRUE(g.Get<WitcherController>("Witch1")->gemInGameController);
    EXPECT_TRUE(g.Get<FlyMouseController>("FlyMouse1/FlyMouse")->planeController);
    auto* ufo = g.Get<UFOController>("UFO1/UFO");
    EXPECT_GT(ufo->laserDisappearPositionY, ground);
    EXPECT_LT(ufo->laserDisappearPositionY, ground + 1.15f) << "below a standing character's head";
    EXPECT_GT(ufo->appearHeightMax, ground + 5);
    for (const std::string& m : g.log) ADD_FAILURE() << m;
  }
}

}  // namespace
