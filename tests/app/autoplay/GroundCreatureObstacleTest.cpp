// What the built-in player makes of the ground creatures that walk, leap or
// roll at the character: the giant is crossed between its stamps and outrun
// once passed, a leaping forest dog is outrun beyond where it comes down and
// never waited for, the rolling tyre is outrun until it is gone, and a light
// spot is jumped when on the way but never waited for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Assets.h"
#include "app/autoplay/ObstacleCourse.h"
#include "game/hazards/airborne_creatures/CreatureCourse.h"
#include "game/hazards/ground/ForestDogController.h"
#include "game/hazards/ground/GiantController.h"

namespace {

using creatures::Course;
using creatures::Entry;
using creatures::json;
using wl::app::Obstacle;
using wl::app::Span;

using obstacles::Tuning;

/// The one obstacle the player sees in the placed object `root` and its children.
std::unique_ptr<Obstacle> ObstacleIn(Course& c, const std::string& root) {
  std::vector<std::unique_ptr<Obstacle>> out = obstacles::ObstaclesIn(c, root);
  EXPECT_EQ(out.size(), 1u) << root;
  return out.empty() ? nullptr : std::move(out[0]);
}

TEST(GroundCreatureObstacles, TheGiantIsCrossedBetweenItsStampsAndOutrunOncePassed) {
  Course c(json::array({Entry("Giant1", "Giant", 30, 0)}), 10);
  auto giant = ObstacleIn(c, "Giant1");
  ASSERT_TRUE(giant);
  EXPECT_TRUE(giant->walkedThrough());
  EXPECT_TRUE(giant->open()) << "standing still it stamps nobody";
  float beyond = 0;
  EXPECT_FALSE(giant->Outrun(10, &beyond)) << "not passed yet";

  // Walking: over a few of its steps the stamps close it and the rests between them open it.
  c.PlacePlayer({24, c.StandY()});
  int open = 0, closed = 0, openWhileStamping = 0;
  auto* g = c.Find<GiantController>("Giant1");
  ASSERT_NE(g, nullptr);
  for (int i = 0; i < 4 * creatures::kStepsPerSecond; ++i) {
    c.PlacePlayer({24, c.StandY()});
    c.Step();
    const bool stamping = (g->leftShock && g->leftShock->activeSelf()) || (g->rightShock && g->rightShock->activeSelf());
    (giant->open() ? open : closed) += 1;
    if (stamping && giant->open()) ++openWhileStamping;
  }
  EXPECT_GT(open, 0);
  EXPECT_GT(closed, 0);
  EXPECT_EQ(openWhileStamping, 0) << "never open while a foot is down";

  // Past its middle, it is outrun to where it goes for good.
  Span s;
  ASSERT_TRUE(giant->Where(&s));
  const float past = s.right + 0.5f;
  ASSERT_TRUE(giant->Outrun(past, &beyond));
  EXPECT_NEAR(beyond, g->leftLeg->transform().position().x + Tuning(c).ground.giantGone, 1e-4f);
}

TEST(GroundCreatureObstacles, ALeapingForestDogIsOutrunNeverJumpedAndLetGoOnceItHasSunk) {
  Course c(json::array({Entry("ForestDog1", "ForestDog", 30, 0)}), 10);
  auto dog = ObstacleIn(c, "ForestDog1");
  ASSERT_TRUE(dog);
  Span s;
  float beyond = 0;
  EXPECT_TRUE(dog->Where(&s)) << "asleep, it is jumped";
  EXPECT_FALSE(dog->Outrun(10, &beyond));

  // Woken and passed by more than two units, it leaps.
  auto* controller = c.Find<ForestDogController>("ForestDog1");
  ASSERT_NE(controller, nullptr);
  c.PlacePlayer({29, c.StandY()});
  c.Step(2);
  c.PlacePlayer({33, c.StandY()});
  ASSERT_TRUE(c.game.Until([&] { return controller->hunt; }, 1));
  c.Step(2);
  EXPECT_FALSE(dog->Where(&s)) << "leaping, it is not jumped nor waited for";
  ASSERT_TRUE(dog->Outrun(33, &beyond));
  EXPECT_GT(beyond, controller->transform().position().x + 3) << "beyond where it comes down";

  // It falls on through the ground: once below the soles it harms nobody.
  EXPECT_TRUE(c.game.Until([&] { return !dog->Outrun(33, &beyond); }, 4));
}

TEST(GroundCreatureObstacles, TheRollingTyreIsOutrunOncePassedUntilItIsGone) {
  json tyre = Entry("Tyre1", "Tyre", 30, 0);
  tyre["children"] = {{{"name", "Tyre"}, {"components", {{{"type", "TyreController"}, {"plane", "Plane"}}}}}};
  Course c(json::array({tyre}), 10);
  auto seen = ObstacleIn(c, "Tyre1");
  ASSERT_TRUE(seen);
  float beyond = 0;
  EXPECT_FALSE(seen->Outrun(40, &beyond)) << "hanging, it is waited for, not outrun";
  c.PlacePlayer({24, c.StandY()});
  c.Seconds(2);
  Span s;
  ASSERT_TRUE(seen->Where(&s));
  EXPECT_FALSE(seen->Outrun(s.left - 1, &beyond)) << "not passed yet";
  ASSERT_TRUE(seen->Outrun(s.right + 1, &beyond));
  EXPECT_GT(beyond, s.right + 9) << "far enough behind to be hidden";
}

TEST(GroundCreatureObstacles, ALightSpotIsJumpedOnTheWayButNeverWaitedFor) {
  Course c(json::array({Entry("SunLights1", "SunLights", 20, 6.2f)}), 10);
  c.PlacePlayer({21, c.StandY()});
  c.Step(3);
  int lights = 0;
  for (wl::GameObject* o : c.game.engine().objects()) {
    if (o->name().rfind("Light", 0) != 0 || !o->activeInHierarchy()) continue;
    auto light = wl::app::ObstacleFor(*o, Tuning(c));
    if (!light) continue;
    ++lights;
    Span s;
    float top = 0;
    EXPECT_TRUE(light->Where(&s) && light->Top(&top)) << o->name() << " shows where it glares";
    EXPECT_FALSE(light->waitedFor());
    EXPECT_FALSE(light->hole()) << "it jumps about: no spot for blowing is kept from it";
  }
  EXPECT_EQ(lights, 3);
}

}  // namespace
