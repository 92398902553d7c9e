// The ground creatures in the shipped levels: every kind placed in each level,
// clear of the pits and the finish; every entry is built into its level with
// its art, clips and sounds; and there, driven by their own clips'
// events, the kid walks off after leaving its item, its dropping soils and the
// monkey's banana skin trips the character, the girl's heart loves it (each
// into its reaction and out again), the giant's legs take turns, and
// the sun's lights jump and blind until the blinder hides itself.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <nlohmann/json.hpp>

#include "content/AssetCheck.h"
#include "content/Registry.h"
#include "engine/Animation.h"
#include "engine/Assets.h"
#include "fixture/GameFixture.h"
#include "game/hazards/ground/ForestSexyGirlController.h"
#include "game/hazards/ground/GiantController.h"
#include "game/hazards/ground/BananaSkinController.h"
#include "game/hazards/ground/KidController.h"
#include "game/hazards/ground/MonkeyController.h"
#include "game/hazards/ground/LightController.h"
#include "game/hazards/ground/SexyGirlController.h"
#include "game/hazards/ground/SunLightsController.h"
#include "game/player/PlayerController.h"

namespace {

using nlohmann::ordered_json;

const std::set<std::string> kKinds = {"Kid", "Monkey", "SexyGirl", "ForestSexyGirl", "ForestDog", "Giant", "SunLights"};

struct LevelInfo {
  const char* scene;
  float groundLine;
};
const LevelInfo kLevels[] = {{"Level1", -3.45f}, {"Level2", -5.0f}};

ordered_json Read(const char* rel) {
  std::ifstream in(wl::Assets::DefaultRoot() / rel);
  return ordered_json::parse(in);
}

/// The creatures' entries of one level, among the ground family's placements.
ordered_json ReadCreatures(const char* level) {
  const ordered_json doc = Read("placements/ground.json");
  ordered_json list = ordered_json::array();
  for (const auto& e : doc.at(level))
    if (kKinds.count(e.at("prefab").get<std::string>())) list.push_back(e);
  return list;
}

class GroundCreaturesPlacement : public ::testing::TestWithParam<LevelInfo> {};
INSTANTIATE_TEST_SUITE_P(Levels, GroundCreaturesPlacement, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelInfo>& p) { return std::string(p.param.scene); });

TEST_P(GroundCreaturesPlacement, EveryKindClearOfThePitsAndTheFinish) {
  const ordered_json list = ReadCreatures(GetParam().scene);
  std::vector<float> pits;
  const ordered_json pitsAndCats = Read("placements/pits_cats.json");
  for (const auto& p : pitsAndCats.at(GetParam().scene))
    if (p.at("prefab").get<std::string>().rfind("Pit", 0) == 0) pits.push_back(p.at("x"));
  ASSERT_FALSE(pits.empty());
  std::set<std::string> kinds;
  for (const auto& e : list) {
    const std::string prefab = e.at("prefab");
    SCOPED_TRACE(e.at("name").get<std::string>());
    kinds.insert(prefab);
    const float x = e.at("x");
    EXPECT_LE(x, 285) << "the finish area stays clear";
    // A wanderer leaves its items anywhere up to 10 units left of where it stands.
    const float from = (prefab == "Kid" || prefab == "Monkey") ? x - 10 : x;
    for (float pit : pits) EXPECT_FALSE(pit > from - 3 && pit < x + 3) << "pit at " << pit;
  }
  EXPECT_EQ(kinds, kKinds);
}

TEST_P(GroundCreaturesPlacement, EveryEntryBuildsAndActsOnItsOwnClipsEvents) {
  const LevelInfo info = GetParam();
  wl::test::Game game;
  game.Load(info.scene);
  wl::Engine& e = game.engine();
  const ordered_json list = ReadCreatures(info.scene);
  for (const auto& entry : list) EXPECT_NE(game.Find("GroundHazards/" + entry.at("name").get<std::string>()), nullptr);
  wl::content::CheckAssets(e, wl::content::Registry::Game(), info.scene);
  wl::GameObject* character = e.FindWithTag("Player");
  ASSERT_NE(character, nullptr);
  auto* player = character->GetComponent<PlayerController>();
  ASSERT_TRUE(game.Until([&] { return !player->onForcedIdleState; }, 5)) << "the countdown";
  auto* body = character->GetComponent<wl::Body>();
  // The plane is kept high above, out of the way.
  auto* planeBody = game.Get<wl::Body>("Plane");
  ASSERT_NE(planeBody, nullptr);
  auto standAt = [&](float x) {
    body->SetPosition({x, info.groundLine + 0.7f});
    body->SetVelocity({0, 0});
    planeBody->SetPosition({x + 3, info.groundLine + 9});
    planeBody->SetVelocity({0, 0});
  };
  auto XOf = [&](const std::string& prefab) {
    for (const auto& entry : list)
      if (entry.at("prefab") == prefab) return entry.at("x").get<float>();
    return 0.0f;
  };
  auto find = [&](const std::string& prefab) {
    for (const auto& entry : list)
      if (entry.at("prefab") == prefab) return "GroundHazards/" + entry.at("name").get<std::string>();
    return std::string();
  };

  // Met in the order of the course, as a character would: one met earlier is gone behind.
  std::map<float, std::function<void()>> meetings;
  meetings[XOf("Kid")] = [&] {
    // The kid leaves its first item, and its soiling clip's end sends it walking.
    auto* kid = game.Get<KidController>(find("Kid") + "/Kid");
    ASSERT_NE(kid, nullptr);
    standAt(kid->transform().position().x + 6);
    ASSERT_TRUE(game.Until([&] { return kid->animator->GetBool("shitting"); }, 1));
    EXPECT_TRUE(kid->kidShits->transform().GetChild(kid->kidShits->transform().childCount() - 1)->gameObject().activeSelf());
    EXPECT_TRUE(game.Until([&] { return kid->onMove; }, 2)) << "FinishShit from the clip";
    // Walked into, the dropping soils the character into its reaction, which its clip ends.
    wl::Transform& pool = kid->kidShits->transform();
    wl::GameObject& dropping = pool.GetChild(pool.childCount() - 1)->gameObject();
    standAt(dropping.transform().position().x - 0.2f);
    ASSERT_TRUE(game.Until([&] { return player->onShittedState; }, 0.5));
    EXPECT_FALSE(dropping.activeSelf());
    auto* animator = character->GetComponent<wl::Animator>();
    EXPECT_TRUE(game.Until([&] { return animator->GetCurrentStateInfo(0).name == "Shitted"; }, 0.5));
    EXPECT_TRUE(game.Until([&] { return !player->onShittedState; }, 3)) << "the reaction clip ends it";
  };
  meetings[XOf("Monkey")] = [&] {
    auto* monkey = game.Get<MonkeyController>(find("Monkey") + "/Monkey");
    ASSERT_NE(monkey, nullptr);
    standAt(monkey->transform().position().x + 6);
    ASSERT_TRUE(game.Until([&] { return monkey->animator->GetBool("shitting"); }, 1));
    wl::Transform& pool = monkey->kidShits->transform();
    wl::GameObject& skin = pool.GetChild(pool.childCount() - 1)->gameObject();
    ASSERT_NE(skin.GetComponent<BananaSkinController>(), nullptr);
    standAt(skin.transform().position().x - 0.2f);
    ASSERT_TRUE(game.Until([&] { return player->onTrippedState; }, 0.5));
    auto* animator = character->GetComponent<wl::Animator>();
    EXPECT_TRUE(game.Until([&] { return animator->GetCurrentStateInfo(0).name == "Tripped"; }, 0.5));
    EXPECT_TRUE(game.Until([&] { return !player->onTrippedState; }, 3)) << "the reaction clip ends it";
  };
  meetings[XOf("SexyGirl")] = [&] {
    // The girl's clip kisses; her heart reaches a character standing in front of her.
    const std::string path = find("SexyGirl");
    auto* girl = game.Get<SexyGirlController>(path);
    ASSERT_NE(girl, nullptr);
    standAt(girl->transform().position().x - 2.5f);
    ASSERT_TRUE(game.Until([&] { return player->onLovedState; }, 5)) << "a heart reaches the character";
    auto* animator = character->GetComponent<wl::Animator>();
    ASSERT_TRUE(game.Until([&] { return animator->GetCurrentStateInfo(0).name == "Loved"; }, 0.5));
    EXPECT_TRUE(game.Until([&] { return !player->onLovedState; }, 3)) << "the reaction clip ends it";
  };
  meetings[XOf("ForestSexyGirl")] = [&] {
    auto* girl = game.Get<ForestSexyGirlController>(find("ForestSexyGirl"));
    ASSERT_NE(girl, nullptr);
    standAt(girl->transform().position().x + 3);
    ASSERT_TRUE(game.Until([&] { return girl->kissHeart4->activeSelf(); }, 4)) << "four hearts at a kiss";
    EXPECT_TRUE(girl->kissHeart2->activeSelf());
  };
  meetings[XOf("Giant")] = [&] {
    auto* giant = game.Get<GiantController>(find("Giant"));
    ASSERT_NE(giant, nullptr);
    standAt(giant->leftLeg->transform().position().x - 9);
    ASSERT_TRUE(game.Until([&] { return !giant->onLeftLegMove; }, 2)) << "the left step's clip starts the right leg";
    EXPECT_TRUE(game.Until([&] { return giant->onLeftLegMove; }, 2)) << "and the right step's the left";
  };
  meetings[XOf("SunLights")] = [&] {
    auto* sun = game.Get<SunLightsController>(find("SunLights"));
    ASSERT_NE(sun, nullptr);
    const float x = sun->transform().position().x;
    standAt(x + 1);
    ASSERT_TRUE(game.Until([&] { return sun->light1 && sun->light1->activeSelf(); }, 1));
    auto* light = sun->light1->GetComponent<LightController>();
    EXPECT_TRUE(game.Until([&] { return light->times < 4; }, 3)) << "Appear from the light's clip";
    EXPECT_NEAR(light->transform().position().y, info.groundLine, 1e-3) << "the lights stand on the ground";
    // Walked into, the light blinds; the blinder's clip hides it again.
    ASSERT_FALSE(player->onDeadState);
    light->transform().SetPosition({character->transform().position().x, info.groundLine});
    game.Steps(2);
    wl::GameObject* blinder = light->blinder.get();
    ASSERT_NE(blinder, nullptr);
    ASSERT_TRUE(blinder->activeSelf());
    EXPECT_TRUE(game.Until([&] { return !blinder->activeSelf(); }, 2.5)) << "Disable from the blinder's clip";
  };
  for (auto& [x, meet] : meetings) {
    SCOPED_TRACE(x);
    meet();
    ASSERT_FALSE(player->onDeadState);
  }
}

}  // namespace
