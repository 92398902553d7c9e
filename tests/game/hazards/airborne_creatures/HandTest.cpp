// The hand: awake while the character is within 5.5 units, the random pause
// between "Empty" and each throw, the bomb that explodes three seconds after
// it leaves the hand and kills what is on the character's layer inside the
// blast (and nothing else), and the bombs coming back to the hand in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CreatureCourse.h"
#include "game/hazards/airborne/HandBombController.h"
#include "game/hazards/airborne/HandController.h"

namespace {

using namespace creatures;

constexpr float kHandX = 20;

struct HandCourse : Course {
  explicit HandCourse(float playerX) : Course(json::array({Entry("Hand1", "Hand", kHandX, 4.4f)}), playerX) {
    hand = Find<HandController>("Hand1");
    bombs = Object("Hand1/HandBombs");
  }
  std::string State() const { return hand->animator->GetCurrentStateInfo(0).name; }
  /// Steps until a bomb leaves the hand; returns it, or nullptr after `seconds`.
  wl::GameObject* StepUntilThrow(float seconds) {
    wl::GameObject* before = hand->bomb.get();
    for (int i = 0; i < seconds * kStepsPerSecond; ++i) {
      Step();
      if (hand->bomb && hand->bomb.get() != before) return hand->bomb.get();
    }
    return nullptr;
  }
  HandController* hand;
  wl::GameObject* bombs;
};

TEST(Hand, ThrowsOnlyWhileTheCharacterIsWithinFiveAndAHalfUnits) {
  struct {
    const char* name;
    float dx;
    bool awake;
  } const cases[] = {{"5.5 before it", 5.5f, false}, {"just inside", 5.49f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandCourse course(kHandX - c.dx);
    course.Seconds(4);
    EXPECT_EQ(course.hand->animator->enabled(), c.awake);
    EXPECT_EQ(bool(course.hand->bomb), c.awake);
  }
  struct {
    const char* name;
    float past;
    bool awake;
  } const behind[] = {{"5.5 past it", 5.5f, true}, {"more than 5.5 past", 5.51f, false}};
  for (const auto& c : behind) {
    SCOPED_TRACE(c.name);
    HandCourse course(kHandX);
    course.Step(2);
    course.PlacePlayer({kHandX + c.past, course.StandY()});
    course.Step(2);
    EXPECT_EQ(course.hand->animator->enabled(), c.awake);
  }
  // Far to its left after having been near, it stays awake.
  HandCourse course(kHandX);
  course.Step(2);
  course.PlacePlayer({0, course.StandY()});
  course.Step(2);
  EXPECT_TRUE(course.hand->animator->enabled());
}

TEST(Hand, EachThrowComesATenthOfASecondToThreeSecondsAfterTheHandRests) {
  HandCourse course(kHandX - 5);
  course.Step();
  course.PlacePlayer({0, course.StandY()});  // awake, and out of the way of the bombs
  std::string last;
  float restedAt = -1;
  std::vector<float> pauses;
  for (int i = 0; i < 40 * kStepsPerSecond; ++i) {
    course.Step();
    const std::string s = course.State();
    const float t = i / float(kStepsPerSecond);
    if (s != last) {
      if (s == "Empty") restedAt = t;
      if (s == "HandThrow" && restedAt >= 0) pauses.push_back(t - restedAt);
      last = s;
    }
  }
  ASSERT_GE(pauses.size(), 8u);
  for (float p : pauses) {
    EXPECT_GE(p, 0.1f - 0.021f);
    EXPECT_LE(p, 3 + 0.021f);
  }
}

TEST(Hand, ABombExplodesThreeSecondsAfterItsThrowAndKillsOnlyWhatIsOnTheCharactersLayer) {
  struct {
    const char* name;
    float playerOff;  ///< from the bomb, when it explodes
    bool planeInIt;
    bool dies;
  } const cases[] = {{"character in the blast", 0, false, true},
                     {"character two units off", 2.2f, false, false},
                     {"only the plane in the blast", 30, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandCourse course(kHandX - 5);
    course.Step();
    course.PlacePlayer({0, course.StandY()});
    wl::GameObject* bomb = course.StepUntilThrow(5);
    ASSERT_NE(bomb, nullptr);
    wl::GameObject* blast = bomb->Find("Explosion");
    int steps = 0;
    while (!blast->activeSelf() && steps < 4 * kStepsPerSecond) course.Step(), ++steps;
    EXPECT_NEAR(steps / float(kStepsPerSecond), HandBombController::kFuseSeconds, 0.05f);
    const wl::Vec2 at = bomb->transform().position();
    EXPECT_NEAR(at.y, course.ground + 0.22f, 0.1f) << "it lay on the ground";
    course.PlacePlayer({at.x + c.playerOff, course.StandY()});
    if (c.planeInIt) course.ReleasePlane(at);
    course.Step(3);
    EXPECT_EQ(course.player->onDeadState, c.dies);
    EXPECT_FALSE(course.plane->onDisappearedState);
  }
}

TEST(Hand, ExplodedBombsGoBackToTheHandInactiveAndAreThrownInTurn) {
  HandCourse course(kHandX - 5);
  course.Step();
  course.PlacePlayer({0, course.StandY()});
  const wl::Vec2 palm = course.bombs->transform().position();
  std::vector<std::string> order;
  wl::GameObject* first = nullptr;
  bool checkedReturn = false;
  for (int i = 0; i < 40 * kStepsPerSecond && order.size() < 7; ++i) {
    wl::GameObject* before = course.hand->bomb.get();
    course.Step();
    wl::GameObject* now = course.hand->bomb.get();
    if (now != before) {
      order.push_back(now->name());
      if (!first) first = now;
      EXPECT_EQ(course.bombs->transform().GetChild(course.bombs->transform().childCount() - 1), &now->transform())
          << "the thrown bomb goes to the end of the line";
    }
    if (first && !first->activeSelf() && !checkedReturn) {
      checkedReturn = true;
      EXPECT_NEAR((first->transform().position() - palm).x, 0, 0.1f);
      EXPECT_NEAR((first->transform().position() - palm).y, 0, 0.1f);
      EXPECT_FALSE(first->Find("Explosion")->activeSelf());
    }
  }
  EXPECT_TRUE(checkedReturn);
  ASSERT_GE(order.size(), 4u);
  // Consecutive throws may catch up with one another, but never two of the same bomb in a row.
  for (size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]);
  EXPECT_EQ(order[0], "Bomb0");
  EXPECT_EQ(order[1], "Bomb1");
  EXPECT_EQ(order[2], "Bomb2");
  EXPECT_EQ(order[3], "Bomb0") << testing::PrintToString(order);
}

}  // namespace
