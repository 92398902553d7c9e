// An animator whose state only flips its own sprite and whose transitions all
// wait for a parameter (an idle cat's walk cycle) is not called each step:
// whatever is asked of it, and whenever in a step, it must answer as one
// called on every step would.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/anim/AnimTestKit.h"

namespace wl {
namespace {

using test::Receiver;

class AnimatorParkingTest : public test::AnimWorld {
 protected:
  void SetUp() override {
    // Two steps on each frame: a, a, b, b, a, a, ...
    Write("anim/clips/walk.json", R"({"length":0.08,"loop":true,"tracks":[{"property":"sprite","keys":[
      {"time":0,"value":"a.svg"},{"time":0.04,"value":"b.svg"}]}]})");
    Write("anim/clips/rise.json", R"({"length":1,"loop":true,"tracks":[{"property":"sprite","keys":[
      {"time":0,"value":"rise.svg"}]}]})");
    Write("anim/controllers/cat.json", R"({"parameters":{"mercy":false},"defaultState":"Walk",
      "states":[{"name":"Walk","clip":"anim/clips/walk.json"},{"name":"Mercy","clip":"anim/clips/rise.json"}],
      "transitions":[{"from":"Any","to":"Mercy","conditions":{"mercy":true}}]})");
    // Calls "A" on the second step of each pass.
    Write("anim/clips/poke.json", R"({"length":0.08,"loop":true,"tracks":[],
      "events":[{"time":0.04,"function":"A"}]})");
  }

  static std::string Frame(int n) { return n % 4 == 2 || n % 4 == 3 ? "b.svg" : "a.svg"; }
  /// The clock after `n` advances of `dt`, summed as the steps sum it.
  static double Clock(int n, double dt = 0.02f) {
    double t = 0;
    for (int i = 0; i < n; ++i) t += dt;
    return t;
  }
  static float Normalized(int n, double dt = 0.02f) { return static_cast<float>(Clock(n, dt) / 0.08f); }

  Animator& Cat(SpriteRenderer** sr = nullptr) {
    GameObject& o = engine.CreateObject("Cat");
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = "rest.svg";
    if (sr) *sr = &s;
    auto& a = o.AddComponent<Animator>();
    a.SetController("anim/controllers/cat.json");
    return a;
  }
  Receiver& Poker() {
    GameObject& o = engine.CreateObject("Poker");
    auto& r = o.AddComponent<Receiver>();
    o.AddComponent<Animator>().SetController(OneState("poke", "anim/clips/poke.json"));
    return r;
  }
};

TEST_F(AnimatorParkingTest, AWaitingLoopShowsEachStepsFrameAndGoesOnAsAskedAtOnce) {
  SpriteRenderer* sr = nullptr;
  Animator& cat = Cat(&sr);
  for (int n = 1; n <= 9; ++n) {
    engine.StepFixed();
    ASSERT_EQ(sr->sprite, Frame(n)) << "after step " << n;
    ASSERT_EQ(cat.GetCurrentStateInfo(0).normalizedTime, Normalized(n)) << "after step " << n;
  }
  cat.SetBool("mercy", false);  // no change: it goes on as it was
  Steps(1);
  EXPECT_EQ(sr->sprite, Frame(10));

  // Twice the speed from the next step on.
  cat.speed = 2;
  Steps(2);
  double t = Clock(10);
  for (int i = 0; i < 2; ++i) t += static_cast<double>(0.02f) * 2;
  EXPECT_EQ(cat.GetCurrentStateInfo(0).normalizedTime, static_cast<float>(t / 0.08f));
  cat.speed = 1;

  // A jump, then the flag: the next step plays the rise.
  ASSERT_TRUE(cat.Play("Walk", 0.5f));
  Steps(1);
  EXPECT_EQ(sr->sprite, "b.svg");
  cat.SetBool("mercy", true);
  Steps(1);
  EXPECT_TRUE(cat.GetCurrentStateInfo(0).IsName("Mercy"));
  EXPECT_EQ(sr->sprite, "rise.svg");

  // Switched off and on: the default state afresh.
  cat.gameObject().SetActive(false);
  Steps(3);
  cat.gameObject().SetActive(true);
  EXPECT_TRUE(cat.GetCurrentStateInfo(0).IsName("Walk"));
  EXPECT_FALSE(cat.GetBool("mercy"));
  for (int n = 1; n <= 5; ++n) {
    engine.StepFixed();
    ASSERT_EQ(sr->sprite, Frame(n)) << "after step " << n << " since it was switched on";
  }
}

// Animators are called in the order they were enabled: a flag set by an
// earlier one's event is seen by a later one in the same step, one set by a
// later one only in the next, parked or not.
TEST_F(AnimatorParkingTest, AFlagSetByAnotherAnimatorsEventTakesEffectInTheWaitersTurn) {
  for (const bool pokerFirst : {true, false}) {
    SCOPED_TRACE(pokerFirst ? "poker first" : "cat first");
    Receiver* poker = pokerFirst ? &Poker() : nullptr;
    SpriteRenderer* sr = nullptr;
    Animator& cat = Cat(&sr);
    if (!poker) poker = &Poker();
    Receiver& later = Poker();  // called after both, once a step, whatever they did
    poker->onCall = [&](std::string_view) {
      EXPECT_EQ(sr->sprite, pokerFirst ? "a.svg" : "b.svg") << "the frame as the caller sees it";
      cat.SetBool("mercy", true);
    };
    Steps(2);  // the event comes on the second step
    EXPECT_EQ(sr->sprite, pokerFirst ? "rise.svg" : "b.svg");
    // Each of the others advanced once a step.
    EXPECT_EQ(later.calls.size(), 1u);
    EXPECT_EQ(poker->gameObject().GetComponent<Animator>()->GetCurrentStateInfo(0).normalizedTime, Normalized(2));
    Steps(1);
    EXPECT_TRUE(cat.GetCurrentStateInfo(0).IsName("Mercy"));
    EXPECT_EQ(poker->calls.size(), 1u);
    engine.Destroy(cat.gameObject());
    engine.Destroy(poker->gameObject());
    engine.Destroy(later.gameObject());
    engine.StepFixed();
  }
}

TEST_F(AnimatorParkingTest, ATransitionThatWaitsOnlyForTheClockStillGoes) {
  Write("anim/controllers/once.json", R"({"defaultState":"Walk",
    "states":[{"name":"Walk","clip":"anim/clips/walk.json"},{"name":"Mercy","clip":"anim/clips/rise.json"}],
    "transitions":[{"from":"Walk","to":"Mercy","hasExitTime":true,"exitTime":2}]})");
  SpriteRenderer* sr = nullptr;
  Animator& a = Cat(&sr);
  a.SetController("anim/controllers/once.json");
  Steps(8);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Walk"));
  Steps(1);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Mercy"));
  EXPECT_EQ(sr->sprite, "rise.svg");
}

TEST_F(AnimatorParkingTest, AWaitingLoopKeepsTimeWhenTheStepChangesLength) {
  SpriteRenderer* sr = nullptr;
  Animator& cat = Cat(&sr);
  Steps(3);
  engine.time().fixedDeltaTime = 0.01f;
  Steps(3);  // 0.06 + 0.03 s: 0.01 into the second pass
  double t = Clock(3);
  for (int i = 0; i < 3; ++i) t += 0.01f;
  EXPECT_EQ(cat.GetCurrentStateInfo(0).normalizedTime, static_cast<float>(t / 0.08f));
  EXPECT_EQ(sr->sprite, "a.svg");
}

}  // namespace
}  // namespace wl
