// Sprite frames are keyed on read, and a loop that only flips frames is not
// called each step: whoever reads a sprite must still see, at every moment,
// what writing the frame on every step would have left.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/anim/AnimTestKit.h"

namespace wl {
namespace {

using test::Receiver;

class SpriteFramesTest : public test::AnimWorld {
 protected:
  void SetUp() override {
    // Two steps on each frame: a, a, b, b, a, a, ...
    Write("anim/clips/flap.json", R"({"length":0.08,"loop":true,"tracks":[{"property":"sprite","keys":[
      {"time":0,"value":"a.svg"},{"time":0.04,"value":"b.svg"}]}]})");
    Write("anim/clips/still.json", R"({"length":1,"loop":true,"tracks":[{"property":"sprite","keys":[
      {"time":0,"value":"still.svg"}]}]})");
    // Calls "A" on the second step of each pass.
    Write("anim/clips/poke.json", R"({"length":0.08,"loop":true,"tracks":[],
      "events":[{"time":0.04,"function":"A"}]})");
  }

  /// The frame the flap shows after `n` advances.
  static std::string Frame(int n) { return n % 4 == 2 || n % 4 == 3 ? "b.svg" : "a.svg"; }
  /// The clock after `n` advances of 0.02 s, summed as the steps sum it.
  static double Clock(int n) {
    double t = 0;
    for (int i = 0; i < n; ++i) t += 0.02f;
    return t;
  }

  SpriteRenderer& Bird() {
    GameObject& o = engine.CreateObject("Bird");
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = "rest.svg";
    bird = &o.AddComponent<SimpleAnimation>();
    bird->clip = "anim/clips/flap.json";
    bird->Play();
    return sr;
  }
  /// An object whose clip calls "A" on step 2 (and every fourth after).
  Receiver& Poker(bool animator) {
    GameObject& o = engine.CreateObject(animator ? "Animator" : "Simple");
    auto& r = o.AddComponent<Receiver>();
    if (animator) {
      o.AddComponent<Animator>().SetController(OneState("poke", "anim/clips/poke.json"));
    } else {
      o.AddComponent<SimpleAnimation>().Play("anim/clips/poke.json");
    }
    return r;
  }

  SimpleAnimation* bird = nullptr;
};

TEST_F(SpriteFramesTest, ALoopShowsEachStepsFrameAndAWriteHoldsUntilTheNextStep) {
  SpriteRenderer& sr = Bird();
  EXPECT_EQ(sr.sprite, "rest.svg");  // nothing keyed before the first step
  for (int n = 1; n <= 12; ++n) {
    engine.StepFixed();
    ASSERT_EQ(sr.sprite, Frame(n)) << "after step " << n;
    ASSERT_EQ(bird->time(), Clock(n)) << "after step " << n;
    if (n == 5) {
      sr.sprite = "hand.svg";
      EXPECT_EQ(sr.sprite, "hand.svg");
      EXPECT_EQ(std::string("art/") + sr.sprite, "art/hand.svg");
    }
  }
  EXPECT_EQ(engine.Get<Animation>().runningCount(), 1u);
}

// Animators advance before simple animations, and those in the order they
// were enabled: what another clip's event does to the loop in a step lands
// before or after the loop's own advance accordingly.
TEST_F(SpriteFramesTest, WhatAnEventDoesInAStepLandsBeforeOrAfterTheLoopsAdvanceInItsTurn) {
  struct Case {
    const char* name;
    bool animator;
    bool beforeBird;  // enabled before the bird (for a simple animation)
    bool restart;     // Play() on the bird, else a write of its sprite
    const char* sprite;
    double time;
  };
  const Case cases[] = {
      {"animator writes", true, true, false, "b.svg", Clock(2)},
      {"earlier simple writes", false, true, false, "b.svg", Clock(2)},
      {"later simple writes", false, false, false, "poked.svg", Clock(2)},
      {"animator restarts", true, true, true, "a.svg", Clock(1)},
      {"earlier simple restarts", false, true, true, "a.svg", Clock(1)},
      {"later simple restarts", false, false, true, "b.svg", Clock(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Receiver* poker = c.beforeBird ? &Poker(c.animator) : nullptr;
    SpriteRenderer& sr = Bird();
    if (!poker) poker = &Poker(c.animator);
    poker->onCall = [&](std::string_view) {
      if (c.restart) bird->Play();
      else sr.sprite = "poked.svg";
    };
    engine.StepFixed();
    engine.StepFixed();
    EXPECT_EQ(sr.sprite, std::string(c.sprite));
    EXPECT_EQ(bird->time(), c.time);
    engine.StepFixed();  // and the loop goes on from there
    EXPECT_EQ(sr.sprite, Frame(c.restart && c.beforeBird ? 2 : c.restart ? 1 : 3));
    engine.Destroy(sr.gameObject());
    engine.Destroy(poker->gameObject());
    engine.StepFixed();
  }
}

TEST_F(SpriteFramesTest, StoppedOrSwitchedOffItKeepsItsFrameAndStartsAfreshWhenEnabled) {
  SpriteRenderer& sr = Bird();
  Steps(3);
  bird->Stop();
  Steps(4);
  EXPECT_EQ(sr.sprite, "b.svg");
  EXPECT_EQ(bird->time(), Clock(3));
  ASSERT_TRUE(bird->Play());
  Steps(1);
  EXPECT_EQ(sr.sprite, "a.svg");
  Steps(1);
  sr.gameObject().SetActive(false);
  Steps(5);
  EXPECT_EQ(sr.sprite, "b.svg");
  sr.gameObject().SetActive(true);
  EXPECT_EQ(bird->time(), 0.0);
  EXPECT_EQ(sr.sprite, "b.svg");  // until the first step keys it again
  Steps(1);
  EXPECT_EQ(sr.sprite, "a.svg");
}

// Two clips keying one sprite write it in turn on each step, the later last.
TEST_F(SpriteFramesTest, TwoClipsOnOneSpriteLeaveTheLaterOnesFrame) {
  SpriteRenderer& sr = Bird();
  sr.gameObject().AddComponent<Animator>().SetController(OneState("still", "anim/clips/still.json"));
  for (int n = 1; n <= 6; ++n) {
    engine.StepFixed();
    ASSERT_EQ(sr.sprite, Frame(n)) << "after step " << n;
  }
}

TEST_F(SpriteFramesTest, ALoopKeepsTimeWhenTheStepChangesLength) {
  SpriteRenderer& sr = Bird();
  Steps(3);
  engine.time().fixedDeltaTime = 0.01f;
  Steps(3);  // 0.06 + 0.03 s: 0.09 is 0.01 into the second pass
  double t = Clock(3);
  for (int i = 0; i < 3; ++i) t += 0.01f;
  EXPECT_EQ(bird->time(), t);
  EXPECT_EQ(sr.sprite, "a.svg");
  engine.time().fixedDeltaTime = 0.02f;
  Steps(2);
  for (int i = 0; i < 2; ++i) t += 0.02f;
  EXPECT_EQ(bird->time(), t);
  EXPECT_EQ(sr.sprite, "b.svg");
}

}  // namespace
}  // namespace wl
