// The ground hazards' placement in the two shipped levels: every simple trap
// in each, clear of the pits' rims and of the finish area, every entry built
// into the level; and the road block pushed into the pit ahead of it sets off
// the coin bomb that waits there.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animation.h"
#include "engine/Assets.h"
#include "engine/Physics.h"
#include "fixture/GameFixture.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

namespace {

using json = nlohmann::ordered_json;

const json& Placements() {
  static const json doc = [] {
    std::ifstream in(wl::Assets::DefaultRoot() / "placements/ground.json");
    return json::parse(in);
  }();
  return doc;
}

std::vector<float> Pits(wl::test::Game& g) {
  std::vector<float> pits;
  for (wl::GameObject* o : g.engine().FindAllWithTag("Untagged"))
    if (o->name().rfind("Pit", 0) == 0 && !o->parent()) pits.push_back(o->transform().position().x);
  return pits;
}

const std::set<std::string> kCreatures = {"Kid", "Monkey", "SexyGirl", "ForestSexyGirl", "ForestDog", "Giant", "SunLights"};

TEST(GroundPlacement, EachLevelHoldsEveryKindClearOfThePitsAndTheFinish) {
  const std::set<std::string> kinds = {"Stick",  "Rough",    "Mashroom", "Sword",     "Dog",  "RoadBlock", "Ballplayer",
                                       "Spring", "Hedgehog", "Cacti",    "Sandworm", "LittleCar", "Tyre"};
  for (const char* level : {"Level1", "Level2"}) {
    SCOPED_TRACE(level);
    wl::test::Game g;
    g.Load(level);
    const std::vector<float> pits = Pits(g);
    ASSERT_GE(pits.size(), 7u);
    std::set<std::string> found;
    for (const json& e : Placements()[level]) {
      const std::string prefab = e["prefab"], name = e["name"];
      const float x = e["x"], height = e.value("height", 0.f);
      EXPECT_TRUE(g.Find("GroundHazards/" + name)) << name << " is built into the level";
      EXPECT_LE(x, 284) << name << ": the finish area stays clear";
      if (height < 0) continue;  // down in a pit, out of everybody's way but a falling road block's
      if (kCreatures.count(prefab)) continue;  // the creatures keep their own distances (their own test)
      found.insert(prefab);
      for (float p : pits) EXPECT_GT(std::abs(x - p), 5) << name << " on the rim of the pit at " << p;
    }
    EXPECT_EQ(found, kinds);
    for (const std::string& m : g.log) ADD_FAILURE() << m;
  }
}

TEST(GroundPlacement, TheRoadBlockPushedIntoThePitSetsOffTheBombWaitingThere) {
  wl::test::Game g;
  g.Load("Level1");
  g.Steps(2);
  wl::GameObject* block = g.Find("GroundHazards/RoadBlock1");
  wl::GameObject* bomb = g.Find("GroundHazards/RoadBlockBomb1");
  ASSERT_TRUE(block && bomb);
  auto* animator = bomb->GetComponent<wl::Animator>();
  ASSERT_TRUE(animator);
  // The bomb lies in the first pit beyond the block, below the ground line.
  float pit = 1e9f;
  for (float p : Pits(g))
    if (p > block->transform().position().x) pit = std::min(pit, p);
  EXPECT_NEAR(bomb->transform().position().x, pit, 0.5f);
  EXPECT_LT(bomb->transform().position().y, block->transform().position().y);

  // Pushed up to the rim, the block rolls over it and falls onto the bomb.
  const wl::Vec2 at = block->transform().position();
  block->transform().SetPosition({pit - 1.6f, at.y});
  block->GetComponent<wl::Body>()->SetVelocity({3, 0});
  EXPECT_TRUE(g.Until([&] { return animator->GetBool("exploding"); }, 3)) << "the bomb goes off";
  EXPECT_FALSE(PlayerChooser::ChoosePlayer(g.engine())->GetComponent<PlayerController>()->onDeadState) << "harmlessly";
}

}  // namespace
