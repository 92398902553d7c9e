// The bird and the swarm: waking and leaving at the bounds of their ranges,
// the bird's wave and call, the swarm's drift, hum and jitter, and what each
// does to a plane that meets it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "game/hazards/airborne/AirborneFixture.h"
#include "game/hazards/airborne/BirdController.h"
#include "game/hazards/airborne/SwarmController.h"
#include "game/hazards/airborne/SwarmsController.h"

namespace {

using namespace airborne_fixture;

struct FlyLevel : AirLevel {
  FlyLevel() {
    Step();
    Go();
    PlacePlayer({50, kStandY});
    Step();
  }

  // The body is kinematic, so the velocity the tests read from it is the controller's own and not
  // the result of gravity. The batch stays open until the return, which means plane and birdSound
  // are both set before it closes.
  BirdController& AddBird(wl::Vec2 at) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& o = Trigger("Bird", at, 0.35f, nullptr, true);
    BirdController& bird = o.AddComponent<BirdController>();
    bird.plane = planeObject;
    bird.birdSound = &Sound("BirdSound", "bird");
    return bird;
  }

  /// A swarm at `at` with insects at `places` about it.
  SwarmsController& AddSwarm(wl::Vec2 at, const std::vector<wl::Vec2>& places = {{-0.4f, 0.2f}, {0.3f, -0.1f}}) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& o = engine.CreateObject("Swarm");
    o.transform().SetPosition(at);
    for (size_t i = 0; i < places.size(); ++i) {
      // A trigger that moves with its insect and takes no part in solving,
      // as the shipped ones (theirs hang on static bodies).
      wl::GameObject& insect = Trigger("Insect" + std::to_string(i), {}, 0.16f, &o);
      insect.transform().SetLocalPosition(places[i]);
      insect.AddComponent<SwarmController>().plane = planeObject;
    }
    SwarmsController& swarm = o.AddComponent<SwarmsController>();
    swarm.swarmsSound = &Sound("SwarmSound", "swarm");
    return swarm;
  }

  /// The swarm as the levels have it (the prefab), at `at`.
  SwarmsController& AddShippedSwarm(wl::Vec2 at) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& root = engine.CreateObject("Airborne");
    const nlohmann::ordered_json doc = {
        {"objects", {{{"name", "Swarm1"}, {"prefab", "Swarm"}, {"position", {at.x, at.y}}}}}};
    wl::content::Instantiate(engine, wl::content::Registry::Game(), doc, "swarm.json", &root);
    wl::GameObject& swarm = *root.GetChild(0);
    for (int i = 0; i < swarm.transform().childCount(); ++i)
      if (auto* bug = swarm.GetChild(i)->GetComponent<SwarmController>()) bug->plane = planeObject;
    return *swarm.GetComponent<SwarmsController>();
  }

  void PlacePlane(wl::Vec2 at) { planeObject->transform().SetPosition(at); }
};

// With the character at 50 the four birds stand at 60, 59.99, 40 and 39.99: the bound ahead is
// exclusive, the one behind still counts as in range.
TEST(Bird, FliesOnlyWithinTenUnitsAndIsGoneMoreThanTenPast) {
  struct {
    const char* name;
    float dx;
    bool flies, removed;
  } const cases[] = {
      {"ten ahead waits", 10, false, false},
      {"just inside ten flies", 9.99f, true, false},
      {"ten behind still flies", -10, true, false},
      {"more than ten behind is gone", -10.01f, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlyLevel level;
    const float x = level.PlayerX() + c.dx;
    // A handle, because the last case removes the bird within the step; it then tests false where
    // a plain reference would dangle.
    wl::Handle<BirdController> bird = &level.AddBird({x, 3});
    level.Step();
    EXPECT_EQ(!bird, c.removed);
    if (!bird) continue;
    wl::Body& body = *bird->gameObject().GetComponent<wl::Body>();
    EXPECT_EQ(bird->birdSound->isPlaying(), c.flies);
    if (c.flies) {
      EXPECT_FLOAT_EQ(body.velocity().x, -3);
      // Its vertical speed follows the x it had when it was set.
      EXPECT_NEAR(body.velocity().y, 8 * std::sin(2 * x), 1e-4f);
    } else {
      EXPECT_EQ(body.velocity().x, 0);
      EXPECT_EQ(body.velocity().y, 0);
    }
  }
}

// Two seconds at 3 units a second cover 6 units, more than the pi units of one full wave, so both
// the top and the bottom are passed. The bird goes from 8 to 2 units ahead and so never leaves its
// range.
TEST(Bird, FliesAWaveAgainstTheCourseAndKeepsCalling) {
  FlyLevel level;
  BirdController& bird = level.AddBird({level.PlayerX() + 8, 3});
  float low = 3, high = 3;
  for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
    level.Step();
    const float y = bird.transform().position().y;
    low = std::min(low, y);
    high = std::max(high, y);
    // Its call is started again whenever it has ended.
    ASSERT_TRUE(bird.birdSound->isPlaying()) << "step " << i;
  }
  EXPECT_NEAR(bird.transform().position().x, level.PlayerX() + 8 - 6, 0.05f);
  // y = 4/3 cos(2x) + c: a swing of 8/3 from top to bottom over pi units.
  EXPECT_NEAR(high - low, 8.0f / 3, 0.15f);
}

TEST(Bird, KnocksThePlaneDownwards) {
  FlyLevel level;
  level.PlacePlane({65, 6});
  level.Step();
  // Read after a step with the plane already in place, so that the difference below is the bird's
  // doing alone.
  const float before = level.planeBody->velocity().y;
  level.AddBird({65, 6});  // far ahead of the character: asleep, yet in the way
  level.Step();
  EXPECT_NEAR(level.planeBody->velocity().y, before - 3, 1e-3f);
}

// The range is lopsided: 10 units ahead, 20 behind. A swarm first met at exactly 20 behind still
// wakes, and waking and the first drift of 0.1 fall in the same step.
TEST(Swarm, WakesWithinTenUnitsDriftsATenthPerStepAndIsGoneMoreThanTwentyPast) {
  struct {
    const char* name;
    float dx;
    bool drifts, removed;
  } const cases[] = {
      {"ten ahead sleeps", 10, false, false},
      {"just inside ten drifts", 9.99f, true, false},
      {"twenty behind still drifts", -20, true, false},
      {"more than twenty behind is gone with its insects", -20.01f, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlyLevel level;
    const float x = level.PlayerX() + c.dx;
    SwarmsController& s = level.AddSwarm({x, 4});
    wl::Handle<SwarmsController> swarm = &s;
    // Watches a child separately, to show that removing the swarm takes its insects along.
    wl::Handle<wl::GameObject> insect = s.transform().GetChild(0) ? &s.transform().GetChild(0)->gameObject() : nullptr;
    ASSERT_TRUE(insect);
    level.Step();
    EXPECT_EQ(!swarm, c.removed);
    EXPECT_EQ(!insect, c.removed);
    if (!swarm) continue;
    EXPECT_EQ(swarm->alive, c.drifts);
    EXPECT_EQ(swarm->swarmsSound->isPlaying(), c.drifts);
    EXPECT_NEAR(swarm->transform().position().x, c.drifts ? x - 0.1f : x, 1e-4f);
  }
}

TEST(Swarm, OnceAwakeItDriftsOnWhereverTheCharacterGoesAndItsInsectsGoWithIt) {
  FlyLevel level;
  SwarmsController& swarm = level.AddSwarm({level.PlayerX() + 9, 4});
  level.Step();
  ASSERT_TRUE(swarm.alive);
  level.PlacePlayer({0, kStandY});  // back, 59 units behind the swarm: it stays awake
  level.Step(kStepsPerSecond);
  EXPECT_TRUE(swarm.alive);
  // The one step that woke it plus fifty more: 59 - 0.1 * 51 = 53.9.
  EXPECT_NEAR(swarm.transform().position().x, 59 - 0.1f * (kStepsPerSecond + 1), 1e-3f);
  wl::Transform& insect = *swarm.transform().GetChild(0);
  const SwarmController& bug = *insect.gameObject().GetComponent<SwarmController>();
  // originalPosition is an offset from the swarm, -0.4 for this insect, so it should be near 53.5,
  // give or take the jitter of 0.1.
  EXPECT_NEAR(insect.position().x, swarm.transform().position().x + bug.originalPosition.x, 0.1f + 1e-4f);
}

TEST(Swarm, InsectsJitterAboutTheirPlacesAwakeOrAsleepTheSameWayForTheSameSeed) {
  // Each run builds a level of its own, so the second starts from the same state as the first. At
  // 30 units ahead the swarm sleeps throughout.
  auto run = [] {
    FlyLevel level;
    SwarmsController& swarm = level.AddSwarm({level.PlayerX() + 30, 4});  // asleep
    wl::Transform& insect = *swarm.transform().GetChild(1);
    std::vector<wl::Vec2> path;
    for (int i = 0; i < 40; ++i) {
      level.Step();
      path.push_back(insect.localPosition());
    }
    EXPECT_FALSE(swarm.alive);
    return path;
  };
  const std::vector<wl::Vec2> a = run();
  const wl::Vec2 place{0.3f, -0.1f};
  float spread = 0;
  for (const wl::Vec2& p : a) {
    EXPECT_LE(std::abs(p.x - place.x), 0.1f + 1e-5f);
    EXPECT_LE(std::abs(p.y - place.y), 0.1f + 1e-5f);
    // Measured from the first sample, not from the place, so an insect merely sitting off its
    // place would give 0.
    spread = std::max(spread, std::abs(p.x - a[0].x) + std::abs(p.y - a[0].y));
  }
  EXPECT_GT(spread, 0.02f) << "it moves";
  const std::vector<wl::Vec2> b = run();
  for (size_t i = 0; i < a.size(); ++i) {
    // Compared exactly: a repeated run must draw the same jitter in the same order, not just a
    // similar one.
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].y, b[i].y);
  }
}

// The shipped insects carry their triggers on static bodies, moved by the
// transform alone: wherever the jitter and the drift take an insect, its
// trigger is there.
TEST(Swarm, TheShippedInsectsTriggersGoWhereTheInsectsGo) {
  FlyLevel level;
  SwarmsController& swarm = level.AddShippedSwarm({level.PlayerX() + 9, 6});
  std::vector<std::pair<wl::Transform*, wl::Vec2>> insects;  // each with where it started
  for (int i = 0; i < swarm.transform().childCount(); ++i) {
    wl::Transform& t = *swarm.transform().GetChild(i);
    if (t.gameObject().GetComponent<SwarmController>()) insects.emplace_back(&t, t.position());
  }
  ASSERT_GT(insects.size(), 1u);
  level.Step(kStepsPerSecond);
  ASSERT_TRUE(swarm.alive);
  for (const auto& [t, start] : insects) {
    SCOPED_TRACE(t->gameObject().name());
    const wl::Collider& trigger = *t->gameObject().GetComponent<wl::Collider>();
    EXPECT_TRUE(trigger.OverlapPoint(t->position()));
    EXPECT_FALSE(trigger.OverlapPoint(start)) << "left behind";
  }
}

TEST(Swarm, AnInsectSlowsThePlaneDownwards) {
  FlyLevel level;
  level.PlacePlane({65, 6});
  level.Step();
  const float before = level.planeBody->velocity().y;
  // A single insect at the swarm's centre, so the change of 0.6 is that of one contact; it acts
  // although the swarm is not awake.
  level.AddSwarm({65, 6}, {{0, 0}});  // asleep, 15 ahead
  level.Step();
  EXPECT_NEAR(level.planeBody->velocity().y, before - 0.6f, 1e-3f);
}

}  // namespace
