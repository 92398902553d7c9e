/*
 * Checks how a clip's tracks change an object and its children: sprites, poses, active flags,
 * alphas and fields described by other components. Each test gives PlayOn an object and a clip in
 * JSON, steps the engine at 0.02 s, and compares what the tracks wrote with values worked out from
 * the keys. A track's path is looked up from the object that holds the Animator, and a track
 * without a path acts on that object itself.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimTestKit.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

namespace wl {
namespace {

class TracksTest : public test::AnimWorld {
 protected:
  /// Plays `clipJson` on `o` through a one-state controller.
  Animator& PlayOn(GameObject& o, const std::string& clipJson) {
    // Every call writes the same clip path, so a second call in one test would replace the first
    // clip's file.
    Write("anim/clips/c.json", clipJson);
    Animator& a = o.AddComponent<Animator>();
    a.SetController(OneState("c", "anim/clips/c.json"));
    return a;
  }
};

TEST_F(TracksTest, SpriteKeysChangeTheSpriteWhenTheirTimeComes) {
  GameObject& o = engine.CreateObject("Bird");
  auto& sr = o.AddComponent<SpriteRenderer>();
  // A sprite that no key names, so the first entry seen shows that the key at time 0 was applied
  // on the first step.
  sr.sprite = "bird/rest.svg";
  PlayOn(o, R"({"length":0.12,"loop":true,"tracks":[{"property":"sprite","keys":[
    {"time":0,"value":"bird/up.svg"},{"time":0.04,"value":"bird/mid.svg"},{"time":0.08,"value":"bird/down.svg"}]}]})");
  std::vector<std::string> seen;
  for (int i = 0; i < 7; ++i) {
    engine.StepFixed();
    seen.push_back(sr.sprite);
  }
  // Steps at 0.02 .. 0.14 s; the loop starts again at 0.12.
  EXPECT_EQ(seen, (std::vector<std::string>{"bird/up.svg", "bird/mid.svg", "bird/mid.svg", "bird/down.svg",
                                            "bird/down.svg", "bird/up.svg", "bird/up.svg"}));
}

TEST_F(TracksTest, PoseKeysBlendLinearlyAndReachTheLastKeyExactly) {
  GameObject& parent = engine.CreateObject("Root");
  GameObject& o = engine.CreateObject("Arm", &parent);
  // The Animator sits on the parent and moves only the child. The end values are not round in
  // binary, so a last pose computed by blending could miss them by a rounding error.
  PlayOn(parent, R"({"length":0.3,"tracks":[
    {"path":"Arm","property":"localPosition","keys":[{"time":0,"value":[0,0]},{"time":0.3,"value":[1.7,-2.3]}]},
    {"path":"Arm","property":"localRotation","keys":[{"time":0.1,"value":10},{"time":0.3,"value":33.3}]},
    {"path":"Arm","property":"localScale","interpolation":"constant","keys":[{"time":0,"value":[1,1]},{"time":0.2,"value":[2,0.5]}]}]})");
  Steps(5);  // 0.1 s
  // 0.1 s is a third of the way from 0 to 0.3 s.
  EXPECT_NEAR(o.transform().localPosition().x, 1.7f / 3, 1e-4);
  EXPECT_NEAR(o.transform().localPosition().y, -2.3f / 3, 1e-4);
  EXPECT_NEAR(o.transform().localRotation(), 10.f, 1e-4);  // before its first key a track holds it
  EXPECT_EQ(o.transform().localScale(), (Vec2{1, 1}));
  Steps(5);  // 0.2 s
  // At 0.2 s the rotation is halfway between its keys at 0.1 and 0.3 s: 10 plus half of 23.3.
  EXPECT_NEAR(o.transform().localRotation(), 10.f + 23.3f / 2, 1e-3);
  EXPECT_EQ(o.transform().localScale(), (Vec2{2, 0.5f}));  // a constant track jumps on its key
  Steps(5);  // 0.3 s: the end, reached by a sum of float steps
  // Compared exactly: at the end the track must give the last key itself, even though the summed
  // clock may lie a hair off 0.3.
  EXPECT_EQ(o.transform().localPosition(), (Vec2{1.7f, -2.3f}));
  EXPECT_EQ(o.transform().localRotation(), 33.3f);
  Steps(10);  // and held after it
  EXPECT_EQ(o.transform().localPosition(), (Vec2{1.7f, -2.3f}));
}

TEST_F(TracksTest, ActiveKeysSwitchChildrenByPath) {
  GameObject& o = engine.CreateObject("Bomb");
  GameObject& body = engine.CreateObject("Body", &o);
  GameObject& flash = engine.CreateObject("Flash", &body);
  // Already inactive when the controller is set, so the path must also find a child that is
  // switched off.
  flash.SetActive(false);
  PlayOn(o, R"({"length":0.1,"tracks":[
    {"path":"Body/Flash","property":"active","keys":[{"time":0,"value":false},{"time":0.04,"value":true},{"time":0.08,"value":false}]}]})");
  std::vector<bool> seen;
  for (int i = 0; i < 5; ++i) {
    engine.StepFixed();
    seen.push_back(flash.activeSelf());
  }
  // Steps fall at 0.02 to 0.10 s. The key at 0.04 takes effect on step 2 and the one at 0.08 on
  // step 4, each on the step that reaches it.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false, false}));
}

TEST_F(TracksTest, AlphaKeysDriveACanvasGroupAndASpriteColour) {
  GameObject& panel = engine.CreateObject("Panel");
  auto& group = panel.AddComponent<CanvasGroup>();
  // Differs from every value the track gives at the checks, so an alpha left unwritten would be
  // noticed.
  group.alpha = 0.25f;
  GameObject& glow = engine.CreateObject("Glow", &panel);
  auto& sr = glow.AddComponent<SpriteRenderer>();
  sr.color = {0.5f, 0.6f, 0.7f, 1};
  PlayOn(panel, R"({"length":0.2,"tracks":[
    {"property":"canvasAlpha","keys":[{"time":0,"value":0},{"time":0.2,"value":1}]},
    {"path":"Glow","property":"colorAlpha","keys":[{"time":0,"value":1},{"time":0.2,"value":0}]}]})");
  Steps(5);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4);
  EXPECT_NEAR(sr.color.a, 0.5f, 1e-4);
  EXPECT_EQ(sr.color.r, 0.5f);  // only the alpha is keyed
  Steps(5);
  // The ends are compared exactly, as a panel left at 0.9999 would not be fully opaque.
  EXPECT_EQ(group.alpha, 1.0f);
  EXPECT_EQ(sr.color.a, 0.0f);
}

TEST_F(TracksTest, TracksReachFieldsThatOtherComponentsDescribe) {
  // The animation module knows an image only through the fields it describes.
  GameObject& bar = engine.CreateObject("Bar");
  auto& img = bar.AddComponent<Image>();
  img.fillAmount = 0;
  PlayOn(bar, R"({"length":0.1,"tracks":[
    {"property":"field","field":"fillAmount","keys":[{"time":0,"value":0},{"time":0.1,"value":1}]},
    {"property":"colorAlpha","keys":[{"time":0,"value":0.5}]},
    {"property":"sprite","keys":[{"time":0,"value":"ui/bar.svg"}]}]})");
  Steps(2);
  // Two steps are 0.04 of 0.1 s, so the fill stands at 0.4. The alpha and sprite tracks have a
  // single key, which holds for the whole clip.
  EXPECT_NEAR(img.fillAmount, 0.4f, 1e-4);
  EXPECT_EQ(img.color.a, 0.5f);
  EXPECT_EQ(img.sprite, "ui/bar.svg");
}

TEST_F(TracksTest, ATrackWithoutATargetIsSkippedAndReportedOnce) {
  GameObject& o = engine.CreateObject("Cat");
  GameObject& tail = engine.CreateObject("Tail", &o);
  Animator& a = PlayOn(o, R"({"length":0.04,"loop":true,"tracks":[
    {"path":"Whiskers","property":"active","keys":[{"time":0,"value":false}]},
    {"path":"Tail","property":"canvasAlpha","keys":[{"time":0,"value":0}]},
    {"path":"Tail","property":"localRotation","keys":[{"time":0,"value":0},{"time":0.04,"value":40}]}]})");
  Steps(1);
  // Also starts the clip again from 0, so the step after it ends at 0.02 s, halfway to 40 degrees.
  // Without the restart it would end at 0.04 s, where the loop wraps back to 0.
  a.Play("S");  // binding again on every entry must not repeat the reports
  Steps(1);
  EXPECT_NEAR(tail.transform().localRotation(), 20.f, 1e-3);  // the good track still plays
  // Exactly two entries after two entries into the state: one for each bad track, in track order.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("anim/clips/c.json: tracks[0]: no object \"Whiskers\" under \"Cat\""), std::string::npos);
  EXPECT_NE(log[1].find("anim/clips/c.json: tracks[1]: \"Tail\" has no canvas group"), std::string::npos);
}

TEST_F(TracksTest, AnUnchangedPoseIsNotWrittenAgain) {
  // A write tells physics the body was moved by hand; a held key must not.
  GameObject& o = engine.CreateObject("Crate");
  PlayOn(o, R"({"length":1,"tracks":[{"property":"localPosition","keys":[{"time":0,"value":[3,4]}]}]})");
  engine.StepFixed();
  // Read after the first step, since that step does write the pose. Five more steps on the same
  // held key must leave the version alone.
  const uint64_t version = o.transform().poseVersion();
  Steps(5);
  EXPECT_EQ(o.transform().poseVersion(), version);
  EXPECT_EQ(o.transform().localPosition(), (Vec2{3, 4}));
}

}  // namespace
}  // namespace wl
