// The witch: her range, the patrol to random points within 4.5 units facing
// the way she rides, the throw away from her on the side the character came
// from, the gem she steals (stored at once, the counter refreshed), nothing
// taken from a player without gems, and control given back only after the
// character has been in the air and landed.
#include <gtest/gtest.h>

#include "CreatureCourse.h"
#include "engine/UI.h"
#include "game/hazards/airborne/WitcherController.h"
#include "game/progress/GemController.h"

namespace {

using namespace creatures;

// A course holding one witch wired to the gem counter. Tests either let the physics bring the
// character to her or call Hit() to deliver one contact at a chosen moment.
struct WitchCourse : Course {
  WitchCourse(float witchX, float height, float playerX) : Course(Witches(witchX, height), playerX) {
    witch = Find<WitcherController>("Witch1");
  }
  static json Witches(float x, float height) {
    json e = Entry("Witch1", "Witch", x, height);
    // The same HUD object that GemText() reads, so a theft shows up in the text the tests compare.
    e["components"] = {{{"type", "WitcherController"}, {"gemInGameController", "HUDCanvas/GemInGame"}}};
    return json::array({e});
  }
  float X() const { return witch->transform().position().x; }
  /// What the physics tells her when the character runs into her.
  void Hit() {
    wl::Collision c;
    c.gameObject = &player->gameObject();
    witch->OnCollisionEnter(c);
  }
  std::string GemText() {
    auto* t = Object("HUDCanvas/GemInGame")->GetComponentInChildren<wl::Text>(true);
    return t ? t->text : "";
  }
  WitcherController* witch;
};

TEST(Witch, RidesOnlyFromSixUnitsBeforeHerUntilTenPast) {
  struct {
    const char* name;
    // Absolute x with the witch at 10: 4 is exactly six units before her and must not wake her,
    // 4.01 is 5.99 and must.
    float playerX;
    bool rides;
  } const cases[] = {{"six before her", 4, false}, {"just inside six", 4.01f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WitchCourse course(10, 5, c.playerX);
    course.Seconds(0.5f);
    EXPECT_EQ(course.X() != 10, c.rides);
  }
  struct {
    const char* name;
    float dx;
    bool rides;
  } const behind[] = {{"ten past her", 10, true}, {"more than ten past", 10.01f, false}};
  for (const auto& c : behind) {
    SCOPED_TRACE(c.name);
    // The character starts at her x to wake her. She has then ridden for five steps, so the offset
    // below is taken from where she is now, not from 10.
    WitchCourse course(10, 5, 10);
    course.Step(5);
    course.PlacePlayer({course.X() + c.dx, course.StandY()});
    course.Step(2);
    // Sampled again after two steps, so that riding done before the character's new place took
    // effect does not count as movement.
    const float x = course.X();
    course.Seconds(0.5f);
    EXPECT_EQ(course.X() != x, c.rides);
  }
}

TEST(Witch, PatrolsWithinFourAndAHalfUnitsAtOneUnitASecondFacingTheWaySheRides) {
  WitchCourse course(10, 5, 10);  // high above the character, who keeps her awake
  int turns = 0;
  float lastTarget = course.witch->targetPositionX;
  for (int i = 0; i < 60 * kStepsPerSecond; ++i) {
    const float before = course.X();
    course.Step();
    const WitcherController& w = *course.witch;
    ASSERT_GE(w.targetPositionX, 10 - 4.5f);
    ASSERT_LE(w.targetPositionX, 10 + 4.5f);
    // One unit a second at 50 steps a second is 0.02 a step; the rest is float tolerance.
    ASSERT_LE(std::abs(course.X() - before), 0.02f + 1e-4f);
    // Standing on her target she has no direction to face, so the scale is checked only on the
    // way: 1 riding left, -1 riding right.
    if (course.X() != w.targetPositionX)
      ASSERT_EQ(w.transform().localScale().x, w.targetPositionX < course.X() ? 1 : -1);
    if (w.targetPositionX != lastTarget) ++turns, lastTarget = w.targetPositionX;
    ASSERT_NEAR(w.transform().position().y, course.ground + 5, 1e-4f) << "at her own height";
  }
  // The longest leg is 9 units, from 5.5 to 14.5, or nine seconds, so a minute has room for at
  // least six.
  EXPECT_GT(turns, 5);
}

TEST(Witch, ThrowsTheCharacterAwayOnTheSideItCameFrom) {
  struct {
    const char* name;
    float offset;
    float vx;
  } const cases[] = {{"from the left", -0.5f, -3}, {"at her x", 0, -3}, {"from the right", 0.5f, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WitchCourse course(10, 5, 10 + c.offset);
    course.Step();
    course.Hit();
    // Read before another step runs, so gravity has not yet changed the exact throw.
    EXPECT_EQ(course.player->body->velocity(), (wl::Vec2{c.vx, 10}));
    EXPECT_FALSE(course.player->canMove);
    EXPECT_TRUE(course.witch->colliding);
    EXPECT_FALSE(course.player->onDeadState) << "she never kills";
  }
}

TEST(Witch, ControlComesBackOnlyAfterTheCharacterHasLeftTheGroundAndLanded) {
  WitchCourse course(10, 5, 9.5f);
  course.Step();
  course.Hit();
  course.Step();
  EXPECT_FALSE(course.player->canMove);
  bool wasAirborne = false;
  for (int i = 0; i < 3 * kStepsPerSecond && !course.player->canMove; ++i) {
    course.Step();
    if (course.witch->collided) wasAirborne = true;
    // Until control returns one of the two flags must be set: colliding from the hit, collided
    // once the character is in the air. With neither, nothing would be left waiting to give
    // control back.
    if (!course.player->canMove) EXPECT_TRUE(course.witch->colliding || course.witch->collided);
  }
  EXPECT_TRUE(wasAirborne);
  EXPECT_TRUE(course.player->canMove);
  EXPECT_TRUE(course.player->onGround);
  EXPECT_LT(course.PlayerPos().x, 9.5f) << "thrown back against the course";
}

TEST(Witch, StealsAGemAtEachHitWhileThereAreAnyAndStoresTheCountAtOnce) {
  struct {
    const char* name;
    // More hits than gems: the count has to stop at 0, not go negative.
    int gems, hits, left;
  } const cases[] = {{"three gems, two hits", 3, 2, 1}, {"no gems", 0, 1, 0}, {"one gem, three hits", 1, 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WitchCourse course(10, 5, 9.5f);
    // The count is static and outlives each course, so every case sets its own.
    GemController::Number = c.gems;
    course.Step();
    for (int i = 0; i < c.hits; ++i) {
      course.Hit();
      course.Step();
    }
    EXPECT_EQ(GemController::Number, c.left);
    if (c.gems > 0) {
      // The default of -1 keeps a missing key from passing as a stored 0, which the last case
      // expects.
      EXPECT_EQ(course.game.store().GetInt("GemNumber", -1), c.left);
      EXPECT_EQ(course.GemText(), "X " + std::to_string(c.left));
    } else {
      EXPECT_FALSE(course.game.store().HasKey("GemNumber")) << "nothing taken, nothing written";
    }
    EXPECT_EQ(course.player->body->velocity().y > 0, true) << "thrown all the same";
  }
}

TEST(Witch, ACharacterRunningIntoHerIsThrownBackAndADeadOneIsLeftAlone) {
  // Low enough for a walking character to touch her, so this contact comes from the physics and
  // not from Hit().
  WitchCourse course(10, 1.35f, 6);
  GemController::Number = 2;
  course.game.SetAxis(1);
  for (int i = 0; i < 5 * kStepsPerSecond && !course.witch->colliding; ++i) course.Step();
  ASSERT_TRUE(course.witch->colliding) << "the character walking right meets her on the ground";
  EXPECT_EQ(GemController::Number, 1);

  course.player->Dead();
  // Still set from the living character's contact; without clearing it, the check after the next
  // hit could not tell whether she reacted.
  course.witch->colliding = false;
  course.Hit();
  EXPECT_FALSE(course.witch->colliding);
  EXPECT_EQ(GemController::Number, 1);
}

}  // namespace
