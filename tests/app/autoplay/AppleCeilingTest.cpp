// What the built-in player makes of an apple tree: an apple on its branch is
// a ceiling that a walk passes under and a high jump keeps out of; from its
// first shake it is no ceiling any more but closes the ground under it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/autoplay/ObstacleCourse.h"
#include "engine/Animation.h"
#include "engine/Physics.h"
#include "game/hazards/airborne/AppleController.h"
#include "game/hazards/airborne_creatures/CreatureCourse.h"

namespace {

using creatures::Course;
using creatures::Entry;
using creatures::json;
using wl::app::Obstacle;
using wl::app::Span;

TEST(AppleCeiling, AHangingAppleIsOverTheHeadOfAWalkButWithinAHighJumpUntilItFalls) {
  Course c(json::array({Entry("AppleTree1", "AppleTree", 20, 0)}), 15);
  std::vector<std::unique_ptr<Obstacle>> apples = obstacles::ObstaclesIn(c, "AppleTree1");
  ASSERT_EQ(apples.size(), 4u);
  std::vector<AppleController*> controllers;
  c.Object("AppleTree1")->GetComponentsInChildren(controllers, true);
  ASSERT_EQ(controllers.size(), 4u);

  const wl::Rect body = c.player->gameObject().GetComponent<wl::BoxCollider>()->bounds();
  for (const auto& a : apples) {
    wl::Rect r;
    ASSERT_TRUE(a->Ceiling(&r)) << "on its branch";
    EXPECT_GT(r.y, body.y + body.h) << "a walk passes under it";
    // The strongest jump a character has (18 up against four times gravity) rises about 4.1.
    EXPECT_LT(r.y, body.y + body.h + 18.f * 18.f / (2 * 4 * 9.81f)) << "a high jump rises into it";
    Span s;
    EXPECT_FALSE(a->Closed(&s)) << "the ground under it is open while it hangs";
  }

  // Awake (the character within six), each apple shakes and falls within ten seconds.
  int fell = 0;
  for (int i = 0; i < 11 * creatures::kStepsPerSecond && fell == 0; ++i) {
    c.Step();
    for (const AppleController* a : controllers) fell += a->animator->enabled();
    int ceilings = 0, closed = 0;
    for (const auto& a : apples) {
      wl::Rect r;
      Span s;
      ceilings += a->Ceiling(&r);
      closed += a->Closed(&s);
    }
    EXPECT_EQ(ceilings, 4 - fell) << "falling, an apple is dodged on the ground";
    EXPECT_EQ(closed, fell);
  }
  EXPECT_GT(fell, 0);
}

}  // namespace
