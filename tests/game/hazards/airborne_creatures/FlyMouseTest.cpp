// The fly-mouse: it wakes within ten units and flies its animated path, grabs
// a plane that touches it and holds it at its position with physics off, drops
// it on each of the first six chances with probability one in six and for
// certain at the end, never catches it again, and holds a plane caught while
// it waits where they met. Every point of its flight where it may let go lies
// on screen.
#include <gtest/gtest.h>

#include <array>

#include "CreatureCourse.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "content/SceneLoader.h"
#include "content/Tuning.h"
#include "game/hazards/airborne/FlyMouseController.h"

namespace {

using namespace creatures;

struct FlyMouseCourse : Course {
  FlyMouseCourse(float x, float playerX, float height = 5) : Course(Mice(x, height), playerX) {
    mouse = Find<FlyMouseController>("FlyMouse1/FlyMouse");
  }
  static json Mice(float x, float height) {
    json e = Entry("FlyMouse1", "FlyMouse", x, height);
    e["children"] = {{{"name", "FlyMouse"}, {"components", {{{"type", "FlyMouseController"}, {"plane", "Plane"}}}}}};
    return json::array({e});
  }
  wl::Vec2 MousePos() const { return mouse->transform().position(); }
  wl::Vec2 PlanePos() const { return plane->transform().position(); }
  FlyMouseController* mouse;
};

TEST(FlyMouse, WakesOnceTheCharacterIsWithinTenUnitsAndFliesItsPath) {
  struct {
    const char* name;
    float playerX;
    bool flies;
  } const cases[] = {{"ten before it", 10, false}, {"just inside ten", 10.01f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlyMouseCourse course(20, c.playerX);
    const wl::Vec2 start = course.MousePos();
    course.Seconds(1);
    EXPECT_EQ(course.mouse->alive, c.flies);
    EXPECT_EQ(course.mouse->animator->enabled(), c.flies);
    EXPECT_EQ(course.MousePos() != start, c.flies);
  }
  FlyMouseCourse course(20, 12);
  wl::Handle<FlyMouseController> mouse = course.mouse;
  course.PlacePlayer({40, course.StandY()});  // once woken it flies its whole path, whatever the character does
  course.Seconds(9.2f);
  EXPECT_FALSE(mouse) << "gone at the end of its flight";
}

TEST(FlyMouse, ACaughtPlaneFollowsItExactlyWithItsPhysicsOffUntilItIsLetGo) {
  FlyMouseCourse course(20, 12);
  course.Step();
  course.ReleasePlane(course.MousePos());
  course.Step(2);
  ASSERT_TRUE(course.mouse->planeCaptured);
  EXPECT_FALSE(course.plane->body->simulated());
  // Each step puts the plane where the fly-mouse is; its flight then moves it on.
  for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
    const wl::Vec2 at = course.MousePos();
    course.Step();
    if (!course.mouse->planeCaptured) break;
    ASSERT_EQ(course.PlanePos(), at) << "step " << i;
  }
  // At the end of the flight it lets go for certain.
  course.Seconds(8);
  EXPECT_TRUE(course.plane->body->simulated());
}

TEST(FlyMouse, EachOfTheFirstSixChancesDropsThePlaneWithProbabilityOneInSix) {
  FlyMouseCourse course(20, 0);
  FlyMouseController& m = *course.mouse;
  m.RandomThrowPlane();
  EXPECT_EQ(m.treeNumber, 0) << "no plane, no chance used";

  constexpr int kTrials = 6000;
  std::array<int, 9> droppedAt{};  // [k]: dropped at the k-th chance; [0]: kept through eight
  for (int t = 0; t < kTrials; ++t) {
    m.planeCaptured = true;
    m.treeNumber = 0;
    int at = 0;
    for (int k = 1; k <= 8 && !at; ++k) {
      m.RandomThrowPlane();
      EXPECT_EQ(m.treeNumber, k);
      if (!m.planeCaptured) at = k;
    }
    ++droppedAt[at];
  }
  double keep = 1;
  for (int k = 1; k <= 6; ++k) {
    EXPECT_NEAR(droppedAt[k] / double(kTrials), keep / 6, 0.02) << "chance " << k;
    keep *= 5.0 / 6;
  }
  EXPECT_EQ(droppedAt[7] + droppedAt[8], 0) << "no drop after the sixth chance";
  EXPECT_NEAR(droppedAt[0] / double(kTrials), keep, 0.02);
}

TEST(FlyMouse, ThrowPlaneAlwaysDropsItAndItIsNeverCaughtAgain) {
  FlyMouseCourse course(20, 12);
  course.Step();
  course.ReleasePlane(course.MousePos());
  course.Step(2);
  ASSERT_TRUE(course.mouse->planeCaptured);
  course.mouse->ThrowPlane();
  EXPECT_FALSE(course.mouse->planeCaptured);
  EXPECT_TRUE(course.plane->body->simulated());
  course.plane->transform().SetPosition(course.MousePos());
  course.Step(3);
  EXPECT_FALSE(course.mouse->planeCaptured);
}

TEST(FlyMouse, APlaneCaughtWhileItWaitsHangsWhereTheyMetUntilItWakes) {
  FlyMouseCourse course(20, 0);
  course.Step();
  const wl::Vec2 spot = course.MousePos();
  course.ReleasePlane(spot);
  course.Step(2);
  ASSERT_TRUE(course.mouse->planeCaptured);
  const wl::Vec2 held = course.PlanePos();
  course.Seconds(2);
  EXPECT_EQ(course.PlanePos(), held);
  EXPECT_EQ(course.MousePos(), spot);
  course.PlacePlayer({10.5f, course.StandY()});
  course.Seconds(0.5f);
  EXPECT_NE(course.MousePos(), spot);
  const wl::Vec2 at = course.MousePos();
  course.Step();
  EXPECT_EQ(course.PlanePos(), at);
}

// With the camera the characters carry, the fly-mouse of each level lets go
// only where the player sees it: wherever the character is from the point
// where the fly-mouse woke to one and a half units past its spot.
TEST(FlyMouse, EveryReleasePointOfTheFlightIsOnScreen) {
  wl::Engine tuningHolder;
  wl::content::LoadLayers(tuningHolder);
  const wl::content::Tuning& tuned = wl::content::GetTuning(tuningHolder);
  FlyMouseCourse course(20, 0);
  auto clip = course.game.engine().Get<wl::Animation>().LoadClip("anim/clips/airborne_creatures/flymouse_flight.json");
  const wl::AnimationTrack* path = nullptr;
  for (const auto& t : clip->tracks)
    if (t.property == wl::AnimatedProperty::kLocalPosition && t.path.empty()) path = &t;
  ASSERT_NE(path, nullptr);
  int releases = 0;
  for (const char* level : {"Level1", "Level2"}) {
    const json e = Placement(level, "FlyMouse");
    const float ground = std::string(level) == "Level1" ? kLevel1Ground : kLevel2Ground;
    const wl::Vec2 spot{e["x"].get<float>(), ground + e["height"].get<float>()};
    for (const auto& ev : clip->events) {
      if (ev.function != "RandomThrowPlane" && ev.function != "ThrowPlane") continue;
      ++releases;
      const wl::Vec2 p = spot + path->Sample(ev.time);
      for (const float behind : {10.f, 5.f, 0.f, -1.5f}) {
        SCOPED_TRACE(std::string(level) + " " + ev.function + " at " + std::to_string(ev.time) + "s, character " +
                     std::to_string(behind) + " before it");
        const wl::Vec2 eye{spot.x - behind + tuned.camera.ahead, ground + tuned.feetBelow + tuned.camera.above};
        const float halfW = tuned.camera.size * wl::kViewAspect, halfH = tuned.camera.size;
        EXPECT_GT(p.x, eye.x - halfW + 0.5f);
        EXPECT_LT(p.x, eye.x + halfW - 0.5f);
        EXPECT_GT(p.y, eye.y - halfH + 2) << "above the control panel";
        EXPECT_LT(p.y, eye.y + halfH - 0.5f);
      }
    }
  }
  EXPECT_EQ(releases, 2 * 5);
}

}  // namespace
