// The UFO: asleep until the character reaches its x, the beam that falls and
// is switched off just above the ground, the abduction (controls and gravity
// off, pulled up at 4 units a second, death at the UFO) in both levels'
// geometry, the jump after the reborn character leaves the beam, and the five
// appearances before it leaves.
#include <gtest/gtest.h>

#include "CreatureCourse.h"
#include "game/hazards/airborne/UFOController.h"

namespace {

using namespace creatures;

struct UFOCourse : Course {
  UFOCourse(json ufo, float playerX, float ground = kLevel1Ground) : Course(json::array({ufo}), playerX, ground) {
    ufoController = Find<UFOController>("UFO1/UFO");
    laser = Object("UFO1/Laser");
  }
  UFOController* ufoController;
  wl::GameObject* laser;

  wl::Vec2 UFOPos() const { return ufoController->transform().position(); }
  bool Captured() const { return player->onForcedIdleState && player->body->gravityScale() == 0; }
  /// Steps until the character is held by the beam, at most `seconds`.
  bool StepUntilCaptured(float seconds) {
    for (int i = 0; i < seconds * kStepsPerSecond; ++i) {
      if (Captured()) return true;
      Step();
    }
    return Captured();
  }
};

TEST(UFO, SleepsWhileTheCharacterIsLeftOfItAndWakesAtItsX) {
  struct {
    const char* name;
    float playerX;
    bool wakes;
  } const cases[] = {{"just left of it", 9.99f, false}, {"exactly under it", 10, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UFOCourse course(Entry("UFO1", "UFO", 10, 5), c.playerX);
    EXPECT_FALSE(course.laser->activeSelf());
    course.Seconds(1);
    EXPECT_EQ(course.ufoController->alive, c.wakes);
    EXPECT_EQ(course.ufoController->animator->enabled(), c.wakes);
    EXPECT_FALSE(course.Captured()) << "the beam takes a moment to come down";
    course.Seconds(2.5f);
    EXPECT_EQ(course.Captured() || course.player->onDeadState, c.wakes);
  }
}

// The authored UFO of each level, over a character standing on that level's
// ground: wherever in its range of heights it fires from, the beam reaches
// the character's head before it is switched off, carries it up at 4 units a
// second and kills it at the UFO; the reborn character's leaving the beam
// brings the next jump.
TEST(UFO, TheBeamTakesAStandingCharacterInBothLevelsAndTheUFOJumpsOnceItIsReborn) {
  for (const char* level : {"Level1", "Level2"}) {
    const float ground = std::string(level) == "Level1" ? kLevel1Ground : kLevel2Ground;
    const json authored = Placement(level, "UFO");
    UFOCourse probe(authored, 0, ground);
    const float lo = probe.ufoController->appearHeightMin, hi = probe.ufoController->appearHeightMax;
    EXPECT_GT(probe.ufoController->laserDisappearPositionY, ground) << "switched off before it is in the ground";
    for (const float y : {lo, (lo + hi) / 2, hi, ground + authored["height"].get<float>()}) {
      SCOPED_TRACE(std::string(level) + ", UFO at y " + std::to_string(y));
      json e = authored;
      e["x"] = 10.0f;
      e["height"] = y - ground;
      UFOCourse course(e, 10, ground);
      ASSERT_TRUE(course.StepUntilCaptured(1.2f + (y - ground) / UFOController::kFallSpeed + 0.5f));
      EXPECT_TRUE(course.laser->activeSelf());
      EXPECT_FALSE(course.player->onDeadState);

      // Pulled up at a steady 4 units a second, held at the beam.
      course.Step();
      const float y0 = course.PlayerPos().y;
      const float rise = std::min(0.5f, (course.UFOPos().y - UFOController::kLaserBelow - y0) / 2);
      if (rise > 0.1f) {
        course.Seconds(rise / UFOController::kRiseSpeed);
        EXPECT_NEAR(course.PlayerPos().y - y0, rise, 0.1f);
        EXPECT_NEAR(course.PlayerPos().x, 10, 1e-3f);
        EXPECT_FALSE(course.player->onDeadState);
      }
      for (int i = 0; i < 20 * kStepsPerSecond && !course.player->onDeadState; ++i) course.Step();
      ASSERT_TRUE(course.player->onDeadState) << "delivered to the UFO";
      EXPECT_TRUE(course.ufoController->onPlayerCaptured);
      EXPECT_NEAR(course.PlayerPos().y, course.UFOPos().y - UFOController::kLaserBelow, 0.1f);

      // While the dead character hangs in the beam the UFO stays.
      const wl::Vec2 before = course.UFOPos();
      course.Seconds(5);
      EXPECT_EQ(course.UFOPos(), before);
      EXPECT_EQ(course.ufoController->appearNumber, UFOController::kAppearances);

      course.player->Rebirth();
      course.Step(3);
      EXPECT_FALSE(course.ufoController->onPlayerCaptured);
      EXPECT_EQ(course.ufoController->appearNumber, UFOController::kAppearances - 1);
      const float px = course.PlayerPos().x;
      EXPECT_GE(course.UFOPos().x, px - 1e-3f);
      EXPECT_LE(course.UFOPos().x, px + UFOController::kJumpAheadMax + 1e-3f);
      EXPECT_GE(course.UFOPos().y, lo);
      EXPECT_LE(course.UFOPos().y, hi);
      EXPECT_TRUE(course.player->body->gravityScale() > 0) << "the rebirth gives gravity back";
    }
  }
}

TEST(UFO, AMissedBeamIsSwitchedOffAboveTheGroundAndTheUFOReappearsThreeSecondsAfterFiring) {
  UFOCourse course(Entry("UFO1", "UFO", 10, 6), 10);
  course.Step();
  course.PlacePlayer({20, course.StandY()});  // out from under it before it fires
  float firedAt = -1, offAt = -1, lowest = 1e9f;
  for (int i = 1; i < 6 * kStepsPerSecond; ++i) {
    course.Step();
    const float t = i / float(kStepsPerSecond);
    if (course.laser->activeSelf()) {
      if (firedAt < 0) firedAt = t;
      lowest = std::min(lowest, course.laser->transform().position().y);
    } else if (firedAt >= 0 && offAt < 0) {
      offAt = t;
    }
    if (course.ufoController->appearNumber < UFOController::kAppearances) break;
  }
  ASSERT_GT(firedAt, 1.0f) << "the UFO shows itself for a second before its beam";
  ASSERT_GT(offAt, firedAt);
  EXPECT_GT(lowest, kLevel1Ground);
  EXPECT_LE(lowest, course.ufoController->laserDisappearPositionY + UFOController::kFallSpeed / kStepsPerSecond);
  EXPECT_FALSE(course.Captured());
  EXPECT_EQ(course.ufoController->appearNumber, UFOController::kAppearances - 1);
  EXPECT_GE(course.UFOPos().x, 20 - 1e-3f);
  EXPECT_LE(course.UFOPos().x, 24 + 1e-3f);
  EXPECT_GE(course.UFOPos().y, 0);
  EXPECT_LE(course.UFOPos().y, 7);
}

TEST(UFO, FiveAppearancesThenTheNextJumpRemovesItAndItsBeam) {
  UFOCourse course(Entry("UFO1", "UFO", 10, 5), 0);
  wl::Handle<UFOController> ufo = course.ufoController;
  for (int i = 1; i <= UFOController::kAppearances; ++i) {
    ufo->Phase();
    course.Step();
    ASSERT_TRUE(ufo);
    EXPECT_EQ(ufo->appearNumber, UFOController::kAppearances - i);
  }
  ufo->Lasing();
  course.Step();
  ASSERT_TRUE(course.laser->activeSelf());
  ufo->Phase();
  course.Step();
  EXPECT_FALSE(ufo);
  EXPECT_FALSE(course.laser->activeSelf()) << "no beam left hanging without its UFO";
}

TEST(UFO, AMarkerAtTheTopOfTheViewShowsAUFOAboveIt) {
  UFOCourse course(Entry("UFO1", "UFO", 10, 5), 10);
  course.Step(2);
  wl::GameObject* marker = course.Object("UFO1/UFO/Marker");
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->activeSelf()) << "in view: no marker";
  course.ufoController->transform().SetPosition({14, 7});
  course.Step();
  EXPECT_TRUE(marker->activeSelf());
  const float top = course.StandY() + 2.4f + 5;
  EXPECT_LT(marker->transform().position().y, top);
  EXPECT_NEAR(marker->transform().position().x, 14, 1e-3f);
}

}  // namespace
