/*
 * Drives an engine by hand, through Frame with a given delta or through StepFixed one step at a
 * time, and checks what game code sees of time. A Counter on an object counts fixed steps and also
 * owns the sequences under test. The remaining tests cover seeded random draws, the reset of
 * process-wide statics, and a subsystem that comes into being halfway through a frame.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Sequence.h"

namespace wl {
namespace {

struct Counter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

TEST(Time, FrameAccumulatorRunsFixedStepsAtTheScaledRate) {
  struct Case { float scale; int frames; float dt; int expectSteps; };
  for (const Case& c : {Case{1, 60, 1 / 60.f, 50}, Case{1, 30, 1 / 30.f, 50}, Case{1, 144, 1 / 144.f, 50},
                        Case{0, 60, 1 / 60.f, 0}, Case{0.5f, 60, 1 / 60.f, 25}}) {
    Engine e;
    auto& k = e.CreateObject("K").AddComponent<Counter>();
    e.time().timeScale = c.scale;
    for (int i = 0; i < c.frames; ++i) e.Frame(c.dt);
    // Summed float deltas may fall just short of the last step, hence the tolerance of one.
    EXPECT_NEAR(k.steps, c.expectSteps, 1) << "scale " << c.scale << " dt " << c.dt;
  }
}

TEST(Time, StallsAreCappedNotCaughtUp) {
  Engine e;
  auto& k = e.CreateObject("K").AddComponent<Counter>();
  // Five seconds would be 250 steps of 0.02 s. The cap drops the excess, and the short frame that
  // follows must not bring it back.
  e.Frame(5.0f);
  EXPECT_EQ(k.steps, e.time().maxStepsPerFrame);
  e.Frame(0.02f);
  EXPECT_LE(k.steps, e.time().maxStepsPerFrame + 2);
}

TEST(Sequence, WaitsInScaledGameTime) {
  Engine e;
  auto& k = e.CreateObject("K").AddComponent<Counter>();
  std::vector<double> fired;
  k.StartSequence().Wait(0.5f).Then([&] { fired.push_back(e.time().time); }).Wait(1.0f).Then([&] {
    fired.push_back(e.time().time);
  });
  e.time().timeScale = 0;
  for (int i = 0; i < 600; ++i) e.Frame(1 / 60.f);  // ten paused seconds
  EXPECT_TRUE(fired.empty());
  e.time().timeScale = 1;
  // Two seconds of steps cover both waits. The second wait counts from the end of the first, so it
  // fires at 0.5 + 1.0 = 1.5.
  for (int i = 0; i < 100; ++i) e.StepFixed();
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_NEAR(fired[0], 0.5, 1e-4);
  EXPECT_NEAR(fired[1], 1.5, 1e-4);
}

TEST(Sequence, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
  Engine e;
  GameObject& a = e.CreateObject("A");
  GameObject& b = e.CreateObject("B");
  auto& ka = a.AddComponent<Counter>();
  auto& kb = b.AddComponent<Counter>();
  int ranA = 0, ranB = 0;
  ka.StartSequence().Wait(0.1f).Then([&] { ++ranA; });
  kb.StartSequence().Wait(0.1f).Then([&] { ++ranB; });
  e.StepFixed();
  a.SetActive(false);
  e.Destroy(b);
  for (int i = 0; i < 20; ++i) e.StepFixed();
  a.SetActive(true);  // a reactivated object does not resume the old sequence
  for (int i = 0; i < 20; ++i) e.StepFixed();
  EXPECT_EQ(ranA, 0);
  EXPECT_EQ(ranB, 0);
  // Ended sequences must leave the scheduler, not stay in it idle.
  EXPECT_EQ(e.scheduler().size(), 0u);
}

TEST(Sequence, WaitUntilChecksEachStep) {
  Engine e;
  auto& k = e.CreateObject("K").AddComponent<Counter>();
  bool flag = false, done = false;
  k.StartSequence().WaitUntil([&] { return flag; }).Then([&] { done = true; });
  for (int i = 0; i < 5; ++i) e.StepFixed();
  EXPECT_FALSE(done);
  flag = true;
  e.StepFixed();
  EXPECT_TRUE(done);
}

TEST(Random, SameSeedSameDrawsAndInclusiveRanges) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const float x = a.Range(-1.f, 1.f);
    EXPECT_EQ(x, b.Range(-1.f, 1.f));
    // Once a difference is found c is no longer drawn from, while b must repeat each call made on
    // a to stay level with it.
    differs = differs || x != c.Range(-1.f, 1.f);
    EXPECT_GE(x, -1.f);
    EXPECT_LE(x, 1.f);
    const int k = a.RangeInclusive(1, 3);
    b.RangeInclusive(1, 3);
    EXPECT_GE(k, 1);
    EXPECT_LE(k, 3);
    const int m = a.Range(0, 4);
    b.Range(0, 4);
    EXPECT_LT(m, 4);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5);
  // Both ends of an integer range come up.
  Random r(7);
  bool lo = false, hi = false;
  for (int i = 0; i < 200; ++i) {
    const int v = r.RangeInclusive(1, 3);
    lo |= v == 1;
    hi |= v == 3;
  }
  EXPECT_TRUE(lo && hi);
}

TEST(Statics, ResetRunsEveryRegisteredReset) {
  // Static, so that the captureless reset can reach it and it outlives the test along with the
  // registration.
  static int value = 5;
  RegisterStaticReset([] { value = 0; });
  value = 9;
  ResetProcessStatics();
  EXPECT_EQ(value, 0);
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// Hooks that bring up another subsystem on first use, mid-frame.
struct Latecomer : Subsystem {
  using Subsystem::Subsystem;
  int order() const override { return -5; }  // sorts before the one that creates it
  void EndFrame(float) override { ++ends; }
  int ends = 0;
};
struct Creator : Subsystem {
  using Subsystem::Subsystem;
  void BeginFrame(float) override { engine().Get<Latecomer>(); }
  void EndFrame(float) override { engine().Get<Latecomer>(); }
};

// Latecomer sorts ahead of its creator, so it joins the order while hooks are running. One more
// EndFrame per frame shows it was neither skipped nor run twice.
TEST(Subsystems, OneCreatedInsideAHookJoinsTheFrameSafely) {
  Engine e;
  e.Get<Creator>();
  e.Frame(0.02f);
  auto& late = e.Get<Latecomer>();
  EXPECT_EQ(late.ends, 1) << "created in BeginFrame, it takes part in the same frame's EndFrame";
  e.Frame(0.02f);
  EXPECT_EQ(late.ends, 2);
}

}  // namespace
}  // namespace wl
