// What the built-in player makes of the fan: a draught that holds the plane
// back by its push, so a plane that the wind cannot carry through it is seen
// hanging at its near edge rather than flying on or back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "app/autoplay/PlaneWatch.h"
#include "engine/Assets.h"
#include "engine/Physics.h"
#include "game/hazards/airborne/FanController.h"
#include "app/autoplay/ObstacleCourse.h"
#include "game/hazards/airborne_creatures/CreatureCourse.h"

namespace {

using creatures::Course;
using creatures::Entry;
using creatures::json;

using obstacles::Tuning;

json Fan(float x) {
  json e = Entry("Fan1", "Fan", x, 0);
  e["components"] = {{{"type", "FanController"}, {"plane", "Plane"}}};
  return e;
}

std::unique_ptr<wl::app::Obstacle> FanObstacleIn(Course& c) {
  return wl::app::ObstacleFor(*c.Object("Fan1"), Tuning(c));
}

TEST(Draught, TheFanIsADraughtThatOnlyHoldsThePlane) {
  Course c(json::array({Fan(10)}), 0);
  auto fan = FanObstacleIn(c);
  ASSERT_NE(fan, nullptr);
  wl::Rect area, keepOut;
  wl::Vec2 push;
  ASSERT_TRUE(fan->Draught(&area, &push));
  EXPECT_EQ(push.x, FanController::kPush.x);
  EXPECT_EQ(area.x + area.w, c.Object("Fan1")->GetComponent<wl::Collider>()->bounds().x +
                                 c.Object("Fan1")->GetComponent<wl::Collider>()->bounds().w);
  EXPECT_TRUE(fan->onlyHoldsPlane());
  ASSERT_TRUE(fan->AgainstPlane(&keepOut));
  EXPECT_LT(keepOut.x, area.x) << "kept out of with a margin";
}

TEST(Draught, APlaneTheWindCannotCarryThroughIsSeenHangingAtItsNearEdge) {
  // The start wind (1) is below what the push takes off (2 a second for the
  // plane's mass), so the plane hangs at the draught's near edge, going to
  // and fro there step by step.
  Course c(json::array({Fan(10)}), 0);
  auto fan = FanObstacleIn(c);
  wl::Rect area;
  wl::Vec2 push;
  ASSERT_TRUE(fan->Draught(&area, &push));
  wl::GameObject* plane = c.Object("Plane");
  const float dt = c.game.engine().time().fixedDeltaTime;
  const float mass = plane->GetComponent<wl::Body>()->mass();
  const float slow = -push.x * dt / mass;

  const wl::app::AutoplayTuning& t = Tuning(c);
  wl::app::PlaneWatch held(t.plane, 200), unaware(t.plane, 200);
  held.Follow(*plane);
  unaware.Follow(*plane);
  held.SetDraughts({{area, slow}});
  held.Look(0, dt);
  unaware.Look(0, dt);
  c.ReleasePlane({area.x - 1.5f, area.y + area.h - 0.05f});  // just under its top
  // Long enough to reach the edge and be held there a while, not to land.
  for (int i = 0; i < 100; ++i) {
    c.Step();
    held.Look(1, dt);
    unaware.Look(1, dt);
  }
  const float x = plane->transform().position().x;
  ASSERT_NEAR(x + held.half().x, area.x, 0.1f) << "the plane hangs at the edge";
  EXPECT_NEAR(held.wind(), 1, 0.05f) << "the wind is told from the draught's hold";

  held.Predict(dt);
  unaware.Predict(dt);
  float heldFrom = x, heldTo = x;
  for (const wl::Vec2& p : held.path()) {
    if (p.y < c.ground + held.half().y) break;  // down
    heldFrom = std::min(heldFrom, p.x);
    heldTo = std::max(heldTo, p.x);
  }
  EXPECT_LT(heldTo - heldFrom, 0.1f) << "it stays at the edge";
  const float drift = std::abs(unaware.path().back().x - x);
  EXPECT_GT(drift, 1) << "without the draught the path runs on at the speed last seen";
}

}  // namespace
