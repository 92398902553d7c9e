/*
 * Exercises SimpleAnimation, which plays a single clip on its own object without a controller or
 * states. The fixture writes a short bump that scales up and back and a looping spin, and Counter
 * builds an object with a Receiver and the component. Tests start the clip by Play or by enabling,
 * step the engine at 0.02 s, and check the pose, the playing flag and the events.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimTestKit.h"

namespace wl {
namespace {

using test::Receiver;

class SimpleAnimationTest : public test::AnimWorld {
 protected:
  void SetUp() override {
    // The gem counter's bump: up and back in 0.1 s, telling its owner at the end.
    Write("anim/clips/bump.json", R"({"length":0.1,"tracks":[{"property":"localScale","keys":[
      {"time":0,"value":[1,1]},{"time":0.05,"value":[1.5,1.5]},{"time":0.1,"value":[1,1]}]}],
      "events":[{"time":0.1,"function":"Bumped"}]})");
    Write("anim/clips/spin.json", R"({"length":0.04,"loop":true,"tracks":[{"property":"localRotation","keys":[
      {"time":0,"value":0},{"time":0.04,"value":360}]}]})");
  }
  // With `automatic` true, call this inside an Engine::Batch, so that both fields are set before
  // the component wakes and reads them.
  SimpleAnimation& Counter(bool automatic) {
    GameObject& o = engine.CreateObject("Counter");
    receiver = &o.AddComponent<Receiver>();
    auto& s = o.AddComponent<SimpleAnimation>();
    s.clip = "anim/clips/bump.json";
    s.playAutomatically = automatic;
    return s;
  }
  Receiver* receiver = nullptr;
};

TEST_F(SimpleAnimationTest, PlaysItsClipOnDemandAndStopsAtTheEndOnItsLastKeys) {
  SimpleAnimation& s = Counter(false);
  Steps(3);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.transform().localScale(), (Vec2{1, 1}));

  ASSERT_TRUE(s.Play());
  EXPECT_TRUE(s.isPlaying());
  Steps(3);  // 0.06 s: past the peak, on the way back
  // Between the keys at 0.05 and 0.1 s the scale falls from 1.5 to 1; at 0.06 s a fifth of that is
  // done, giving 1.4.
  EXPECT_NEAR(s.transform().localScale().x, 1.4f, 1e-4);
  Steps(2);  // 0.1 s: done
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.transform().localScale(), (Vec2{1, 1}));
  // Three idle steps and five of playing put the end event on step 8.
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Bumped@8"}));

  ASSERT_TRUE(s.Play());  // again from the start
  Steps(5);
  EXPECT_EQ(receiver->calls.size(), 2u);
}

TEST_F(SimpleAnimationTest, PlaysAutomaticallyWheneverEnabled) {
  SimpleAnimation* s = nullptr;
  {
    Engine::Batch batch(engine);
    s = &Counter(true);
  }
  EXPECT_TRUE(s->isPlaying());
  // 0.04 s is four fifths of the way up to 1.5, hence the 1.4 that must still be there after the
  // object is switched off.
  Steps(2);
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying());  // switched off, it stops where it was
  Steps(3);
  EXPECT_NEAR(s->transform().localScale().x, 1.4f, 1e-4);
  s->gameObject().SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0);
}

TEST_F(SimpleAnimationTest, PlayWithAPathSwapsTheClipAndALoopNeverEnds) {
  SimpleAnimation& s = Counter(false);
  ASSERT_TRUE(s.Play("anim/clips/spin.json"));
  EXPECT_EQ(s.clip, "anim/clips/spin.json");
  // Eleven steps are 0.22 s: five turns of 0.04 s and half of a sixth, which is 180 degrees. Stop
  // then leaves that angle in place.
  Steps(11);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.transform().localRotation(), 180.f, 1e-2);
  s.Stop();
  Steps(1);
  EXPECT_NEAR(s.transform().localRotation(), 180.f, 1e-2);
}

TEST_F(SimpleAnimationTest, AnEventMayStopOrRestartItsOwnClip) {
  SimpleAnimation& s = Counter(false);
  int bumps = 0;
  receiver->onCall = [&](std::string_view) {
    // Play is called from within the clip's own end event, so finishing the old pass must not stop
    // the new one.
    if (++bumps < 3) s.Play();  // each end starts the next bump
  };
  s.Play();
  // Three bumps of five steps end on step 15; the other five would show a fourth.
  Steps(20);
  EXPECT_EQ(bumps, 3);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(SimpleAnimationTest, AMissingClipPlaysNothingAndSaysWhy) {
  SimpleAnimation& s = Counter(false);
  EXPECT_FALSE(s.Play("anim/clips/none.json"));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(Logged("simple animation on \"Counter\": anim/clips/none.json"));
  s.clip.clear();
  EXPECT_FALSE(s.Play());
}

}  // namespace
}  // namespace wl
