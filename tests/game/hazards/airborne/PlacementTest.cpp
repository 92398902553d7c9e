// The placement of the coins and the airborne hazards along both courses:
// every kind in each level, easy ones first, the finish area clear, and every
// entry is in its shipped level, art, clips and sounds included, with its
// references to the plane resolved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <nlohmann/json.hpp>

#include "fixture/PlacementFile.h"
#include "content/AssetCheck.h"
#include "content/SceneLoader.h"
#include "engine/Assets.h"
#include "fixture/GameFixture.h"
#include "game/hazards/airborne/BirdController.h"
#include "game/hazards/airborne/CoinBombController.h"
#include "game/hazards/airborne/CoinController.h"
#include "game/hazards/airborne/FanController.h"
#include "game/hazards/airborne/SwarmController.h"
#include "game/hazards/airborne/SwarmsController.h"
#include "game/hazards/airborne/WaveController.h"
#include "game/hazards/airborne/WebController.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerController.h"

namespace {

using nlohmann::ordered_json;

// Checks the placement list twice for each entry of kLevels. One test reads only the JSON and
// judges order, range and variety; the other loads the scene and looks up each listed object by
// its path under "Airborne". Both sort entries by this set and end by requiring all of it, so a
// kind added here needs an entry in both levels, and a branch in the second test if its references
// are to be checked.
const std::set<std::string> kKinds = {"Coin", "CoinBomb", "Fan", "Web", "Wave", "Bird", "Swarm"};
/// The creatures share the file; their own test looks at them.
const std::set<std::string> kCreatures = {"UFO", "Witch", "FlyMouse", "Hand", "AppleTree"};
/// The ones that need no reaction from the player; one of them comes first.
const std::set<std::string> kEasy = {"Coin", "Fan", "Bird", "Swarm"};

struct LevelInfo {
  // Serves as the key in airborne.json, the scene to load and the suffix of the test's name, so it
  // must keep to letters, digits and underscores.
  const char* scene;
  float groundLine;
};
const LevelInfo kLevels[] = {{"Level1", -3.45f}, {"Level2", -5.0f}};

// Parses the file afresh on each call; a missing or malformed file makes parse throw, which fails
// the calling test.
ordered_json Placements() {
  std::ifstream in(wl::test::PlacementFile("airborne.json"));
  return ordered_json::parse(in);
}

class AirbornePlacement : public ::testing::TestWithParam<LevelInfo> {};
INSTANTIATE_TEST_SUITE_P(Levels, AirbornePlacement, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelInfo>& p) { return std::string(p.param.scene); });

TEST_P(AirbornePlacement, EveryKindInOrderAlongTheCourseWithTheFinishClear) {
  const ordered_json list = Placements().at(GetParam().scene);  // a copy: the document is a temporary
  std::set<std::string> kinds, names;
  // Lower than any x that passes the check above zero, so the first entry cannot fail on order.
  float lastX = -1;
  for (const auto& e : list) {
    const std::string name = e.at("name"), prefab = e.at("prefab");
    SCOPED_TRACE(name);
    EXPECT_TRUE(names.insert(name).second) << "names are unique";
    EXPECT_TRUE(kKinds.count(prefab) || kCreatures.count(prefab)) << prefab;
    const float x = e.at("x");
    EXPECT_GT(x, 0);
    EXPECT_LE(x, 285) << "the finish area stays clear";
    // Equal x values pass. Since lastX moves on even after a failure, 10, 50, 20, 30 is reported
    // once, at 20.
    EXPECT_GE(x, lastX) << "listed in the order met";
    lastX = x;
    // Creatures never enter kinds, yet they are tested here too: one at the head of the list
    // fails, and the entry after it is tested as well.
    if (kinds.empty()) {
      EXPECT_TRUE(kEasy.count(prefab)) << "an easy one comes first";
    }
    if (kKinds.count(prefab)) kinds.insert(prefab);
  }
  EXPECT_EQ(kinds, kKinds);
}

TEST_P(AirbornePlacement, EveryEntryBuildsInItsLevelAndFindsThePlane) {
  const LevelInfo info = GetParam();
  wl::test::Game game;
  game.Load(info.scene);
  wl::Engine& e = game.engine();
  ordered_json list = ordered_json::array();
  // Named so that it outlives the loop; iterating over at() of a temporary would leave the range
  // dangling.
  const ordered_json doc = Placements();
  for (const auto& entry : doc.at(info.scene))
    if (kKinds.count(entry.at("prefab").get<std::string>())) list.push_back(entry);
  // The shipped level holds them as the level generator built them.
  ASSERT_NE(game.Find("Airborne"), nullptr);
  wl::content::CheckAssets(e, wl::content::Registry::Game(), info.scene);
  game.Steps(2);
  wl::GameObject* plane = game.Find("Plane");
  // Stops here because a null plane would equal an unresolved reference, and the comparisons below
  // would pass for nothing.
  ASSERT_NE(plane, nullptr);
  std::map<std::string, int> seen;
  for (const auto& entry : list) {
    const std::string name = entry.at("name"), prefab = entry.at("prefab");
    SCOPED_TRACE(name);
    wl::GameObject* o = game.Find("Airborne/" + name);
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(o->transform().position().x, entry.at("x").get<float>(), 1e-4f);
    ++seen[prefab];
    if (prefab == "Coin") {
      EXPECT_NE(game.Get<CoinController>("Airborne/" + name + "/Coin"), nullptr);
    } else if (prefab == "CoinBomb") {
      EXPECT_EQ(o->GetComponent<CoinBombController>()->plane.get(), plane);
    } else if (prefab == "Fan") {
      EXPECT_EQ(o->GetComponent<FanController>()->plane.get(), plane);
    } else if (prefab == "Web") {
      // The web refers to the controller component, where the other kinds hold the plane's object.
      EXPECT_EQ(o->GetComponent<WebController>()->planeController.get(), plane->GetComponent<PlaneController>());
    } else if (prefab == "Wave") {
      EXPECT_NE(o->GetComponent<WaveController>()->hitSound.get(), nullptr);
    } else if (prefab == "Bird") {
      EXPECT_EQ(o->GetComponent<BirdController>()->plane.get(), plane);
    } else if (prefab == "Swarm") {
      ASSERT_NE(o->GetComponent<SwarmsController>(), nullptr);
      int insects = 0;
      // Children without a SwarmController are passed over, so the count afterwards proves that at
      // least one insect was compared.
      for (int i = 0; i < o->transform().childCount(); ++i)
        if (auto* bug = o->GetChild(i)->GetComponent<SwarmController>()) {
          EXPECT_EQ(bug->plane.get(), plane) << o->GetChild(i)->name();
          ++insects;
        }
      EXPECT_GT(insects, 0);
    }
  }
  // The list was filtered by kKinds, so equal sizes mean that no kind is absent.
  EXPECT_EQ(seen.size(), kKinds.size());
}

}  // namespace
