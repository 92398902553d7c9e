// What the built-in player makes of the ground hazards on screen: which of
// them are in its way, how high each reaches, when the gas may be crossed,
// and how the car and the tyre come on.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Assets.h"
#include "app/autoplay/ObstacleCourse.h"
#include "game/hazards/airborne_creatures/CreatureCourse.h"

namespace {

using creatures::Course;
using creatures::Entry;
using creatures::json;
using wl::app::Obstacle;

using obstacles::ObstaclesIn;
using obstacles::Tuning;

// Adds to the placed entry a child that carries the TyreController, with its plane field set to
// the name Plane. Both tyre cases below look the object up by the root name Tyre1, so that name
// must stay in step with them.
json Tyre(float x) {
  json e = Entry("Tyre1", "Tyre", x, 0);
  e["children"] = {{{"name", "Tyre"}, {"components", {{{"type", "TyreController"}, {"plane", "Plane"}}}}}};
  return e;
}

TEST(GroundObstacles, EachHarmfulKindIsOneObstacleReachingAsHighAsItHarms) {
  // The top each one must be cleared by, above the ground line; none for the
  // rough ground (jumped at its rim) and the gas (walked through).
  const std::map<std::string, float> tops = {
      {"Stick", 0.25f}, {"Hedgehog", 0.45f}, {"Cacti", 1.1f},  {"Sandworm", 0.5f},  {"Spring", 0.6f},
      {"Dog", 0.5f},    {"Sword", 0.85f},    {"Rough", -1},    {"Mashroom", -1},    {"LittleCar", 0.4f}};
  json entries = json::array();
  float x = 20;
  // The position grows before each entry is made, so the map's alphabetical order gives Cacti at
  // 35, Dog at 50 and so on to Sword at 170. Ballplayer and RoadBlock then follow at 185 and 200.
  for (const auto& [prefab, top] : tops) entries.push_back(Entry(prefab + "1", prefab, x += 15, 0));
  entries.push_back(Entry("Ballplayer1", "Ballplayer", x += 15, 0));
  entries.push_back(Entry("RoadBlock1", "RoadBlock", x += 15, 0));
  Course c(entries, 0);
  for (const json& e : entries) {
    const std::string prefab = e["prefab"];
    SCOPED_TRACE(prefab);
    auto seen = ObstaclesIn(c, e["name"]);
    // A kind left out of the table must yield no obstacle at all, so a new harmful kind added to
    // the entries needs a row there too.
    if (!tops.count(prefab)) {
      EXPECT_TRUE(seen.empty()) << "harmless, or pushed along";
      continue;
    }
    ASSERT_EQ(seen.size(), 1u);
    wl::app::Span s;
    ASSERT_TRUE(seen[0]->Where(&s));
    EXPECT_LT(s.left, s.right);
    // The middle of the span must lie within one unit of the placed x: for Cacti at 35, strictly
    // between 34 and 36.
    EXPECT_LT(std::abs((s.left + s.right) / 2 - e["x"].get<float>()), 1.f) << "where it stands";
    float top = 0;
    // A negative entry stands for no top, so Top must return false and the value it would fill is
    // not looked at.
    if (tops.at(prefab) < 0) {
      EXPECT_FALSE(seen[0]->Top(&top));
      EXPECT_TRUE(seen[0]->hole()) << "no spot for blowing in it";
    } else {
      ASSERT_TRUE(seen[0]->Top(&top));
      // Top reports a world height, so the table's value is raised by the ground line before
      // comparing.
      EXPECT_NEAR(top, c.ground + tops.at(prefab), 0.02f);
    }
    EXPECT_EQ(seen[0]->walkedThrough(), prefab == "Mashroom");
  }
}

TEST(GroundObstacles, TheGasIsClosedWhileOutOrComingAndOpenBetweenPuffs) {
  Course c(json::array({Entry("Mashroom1", "Mashroom", 5, 0)}), 0);
  auto seen = ObstaclesIn(c, "Mashroom1");
  ASSERT_EQ(seen.size(), 1u);
  // The list still owns the obstacle, so it must outlive this reference. Each query in the loop
  // reads the state after the latest step.
  const Obstacle& gas = *seen[0];
  wl::GameObject* cloud = c.Object("Mashroom1/Gas");
  ASSERT_TRUE(cloud);
  int opened = 0, closedBeforePuff = 0, puffs = 0;
  int stepsSinceOpen = 0;
  bool wasOut = false;
  for (int i = 0; i < 10 * creatures::kStepsPerSecond; ++i) {
    c.Step();
    const bool out = cloud->activeSelf();
    if (out) EXPECT_FALSE(gas.open()) << "open while the cloud is out, step " << i;
    if (gas.open()) {
      ++opened;
      stepsSinceOpen = 0;
    } else {
      // Counts closed steps in a row, the current one included, so a puff's first step already
      // adds one.
      ++stepsSinceOpen;
    }
    // Only the step on which the cloud appears counts, so a puff lasting many steps is one puff.
    if (out && !wasOut) {
      ++puffs;
      // Closed a while before the cloud comes out: time enough to get across.
      if (stepsSinceOpen >= creatures::kStepsPerSecond / 2) ++closedBeforePuff;
    }
    wasOut = out;
  }
  EXPECT_GE(puffs, 2);
  // Every puff needs its half second of warning, even the first: the count starts at zero, so a
  // cloud out sooner than that would fail here.
  EXPECT_EQ(closedBeforePuff, puffs);
  EXPECT_GT(opened, 0);
}

TEST(GroundObstacles, TheTyreIsTooHighWhileItHangsAndComesOnOnceItRolls) {
  Course c(json::array({Tyre(30)}), 0);
  auto seen = ObstaclesIn(c, "Tyre1");
  ASSERT_EQ(seen.size(), 1u);
  const Obstacle& tyre = *seen[0];
  float top = 0;
  ASSERT_TRUE(tyre.Top(&top));
  EXPECT_GT(top, c.ground + 2) << "hanging from its rope";
  EXPECT_EQ(tyre.closingSpeed(), 0);
  EXPECT_TRUE(tyre.comesForTheStanding());

  // Eight units to the left of the tyre at 30, which within two seconds has it down and rolling.
  c.PlacePlayer({22, c.StandY()});
  c.Seconds(2);
  ASSERT_TRUE(tyre.Top(&top));
  EXPECT_LT(top, c.ground + 1) << "rolling on the ground";
  EXPECT_NEAR(tyre.closingSpeed(), 1, 0.05f);
}

TEST(GroundObstacles, TheLittleCarComesOnOnlyOnceItDrives) {
  Course c(json::array({Entry("LittleCar1", "LittleCar", 30, 0)}), 0);
  auto seen = ObstaclesIn(c, "LittleCar1");
  ASSERT_EQ(seen.size(), 1u);
  c.Step(2);
  EXPECT_EQ(seen[0]->closingSpeed(), 0) << "waiting";
  c.PlacePlayer({22, c.StandY()});
  c.Step(5);
  EXPECT_NEAR(seen[0]->closingSpeed(), 2, 0.05f);
  EXPECT_GT(seen[0]->keepAheadOnce(), 0) << "once passed, never crossed again";
}

}  // namespace
