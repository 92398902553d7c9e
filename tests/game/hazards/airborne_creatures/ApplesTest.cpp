// The apple trees: apples fall only while their tree is awake (from 6 units
// before it to 18 past it), first after 1 to 10 seconds and then 4 to 10
// seconds after the end of each fall; an apple kills the character it hits
// and ignores the plane; each tree wakes its own apples, whatever other trees
// in the level are doing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CreatureCourse.h"
#include "game/hazards/airborne/AppleController.h"
#include "game/hazards/airborne/ApplesController.h"

namespace {

using namespace creatures;

struct Fall {
  float start, end = -1;
};

struct AppleCourse : Course {
  AppleCourse(json trees, float playerX) : Course(std::move(trees), playerX) {}

  std::vector<AppleController*> Apples(const std::string& tree) {
    std::vector<AppleController*> out;
    Object(tree)->GetComponentsInChildren(out, true);
    return out;
  }
  /// Steps `seconds`, noting each apple's falls (its animator running), from time `t0`.
  void Watch(const std::vector<AppleController*>& apples, float seconds, std::map<AppleController*, std::vector<Fall>>& falls,
             float t0 = 0) {
    std::map<AppleController*, bool> was;
    for (auto* a : apples) was[a] = a->animator->enabled();
    for (int i = 1; i <= seconds * kStepsPerSecond; ++i) {
      Step();
      const float t = t0 + i / float(kStepsPerSecond);
      for (auto* a : apples) {
        const bool on = a->animator->enabled();
        if (on && !was[a]) falls[a].push_back({t});
        if (!on && was[a] && !falls[a].empty()) falls[a].back().end = t;
        was[a] = on;
      }
    }
  }
};

json Tree(const std::string& name, float x) { return Entry(name, "AppleTree", x, 0); }

TEST(Apples, NoneFallsUntilTheCharacterIsWithinSixUnitsAndThenEachFirstFallsWithinOneToTenSeconds) {
  struct {
    const char* name;
    float playerX;
    bool falls;
  } const cases[] = {{"six before the tree", 14, false}, {"just inside six", 14.01f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppleCourse course(json::array({Tree("AppleTree1", 20)}), c.playerX);
    const auto apples = course.Apples("AppleTree1");
    ASSERT_EQ(apples.size(), 4u);
    std::map<AppleController*, std::vector<Fall>> falls;
    course.Watch(apples, 10.1f, falls);
    for (auto* a : apples) {
      ASSERT_EQ(falls[a].empty(), !c.falls);
      if (!c.falls) continue;
      EXPECT_GE(falls[a][0].start, 1 - 0.03f);
      EXPECT_LE(falls[a][0].start, 10 + 0.03f);
    }
  }
}

TEST(Apples, LaterFallsComeFourToTenSecondsAfterTheEndOfTheLastOne) {
  AppleCourse course(json::array({Tree("AppleTree1", 20)}), 15);
  const auto apples = course.Apples("AppleTree1");
  std::map<AppleController*, std::vector<Fall>> falls;
  course.Watch(apples, 80, falls);
  int gaps = 0;
  for (auto* a : apples) {
    const auto& f = falls[a];
    for (size_t i = 1; i < f.size(); ++i, ++gaps) {
      ASSERT_GT(f[i - 1].end, 0);
      EXPECT_GE(f[i].start - f[i - 1].end, 4 - 0.03f);
      EXPECT_LE(f[i].start - f[i - 1].end, 10 + 0.03f);
    }
  }
  EXPECT_GE(gaps, 12);
}

TEST(Apples, AnAppleKillsTheCharacterItFallsOnAndIgnoresThePlane) {
  AppleCourse course(json::array({Tree("AppleTree1", 20)}), 15);
  const auto apples = course.Apples("AppleTree1");
  apples[0]->OnTriggerEnter(*course.plane->gameObject().GetComponent<wl::Collider>());
  EXPECT_FALSE(course.player->onDeadState);
  course.PlacePlayer({apples[1]->transform().position().x, course.StandY()});
  bool fell = false;
  for (int i = 0; i < 12 * kStepsPerSecond && !course.player->onDeadState; ++i) {
    course.Step();
    fell = fell || apples[1]->animator->enabled();
  }
  EXPECT_TRUE(course.player->onDeadState);
  EXPECT_TRUE(fell);
}

TEST(Apples, OnceTheCharacterIsMoreThanEighteenPastEachAppleFallsAtMostOnceMore) {
  struct {
    const char* name;
    float past;
    bool awake;
  } const cases[] = {{"eighteen past", 18, true}, {"just beyond eighteen", 18.01f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppleCourse course(json::array({Tree("AppleTree1", 20)}), 20);
    course.Seconds(0.5f);
    course.PlacePlayer({20 + c.past, course.StandY()});
    course.Step();
    EXPECT_EQ(course.Find<ApplesController>("AppleTree1")->alive, c.awake);
    const auto apples = course.Apples("AppleTree1");
    std::map<AppleController*, std::vector<Fall>> falls;
    course.Watch(apples, 40, falls);
    size_t most = 0;
    for (auto* a : apples) most = std::max(most, falls[a].size());
    if (c.awake) EXPECT_GT(most, 1u);
    else EXPECT_LE(most, 1u);
  }
}

// Two trees, one near the character and one left behind: with one flag for
// the whole process the tree asked last in a step would decide for both.
TEST(Apples, EachTreeWakesOnlyItsOwnApplesWhateverTheOrderOfTheTrees) {
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near tree first" : "tree behind first");
    json trees = nearFirst ? json::array({Tree("Near", 40), Tree("Behind", 10)})
                           : json::array({Tree("Behind", 10), Tree("Near", 40)});
    AppleCourse course(trees, 40);
    std::map<AppleController*, std::vector<Fall>> falls;
    auto near = course.Apples("Near"), behind = course.Apples("Behind");
    auto all = near;
    all.insert(all.end(), behind.begin(), behind.end());
    course.Watch(all, 10.1f, falls);
    for (auto* a : near) EXPECT_FALSE(falls[a].empty());
    for (auto* a : behind) EXPECT_TRUE(falls[a].empty());
  }
}

}  // namespace
