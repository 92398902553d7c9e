// The "Horizontal" axis, key states and the tilt.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"

namespace wl {
namespace {

struct Step {
  std::function<void(Input&)> act;  // applied before the frames
  int frames;
  float expect;  // GetAxis after them
};

TEST(Input, HorizontalAxisSmoothsKeysLikeAStandardInputManager) {
  const auto press = [](const char* k) { return [k](Input& in) { in.KeyDown(k); }; };
  const auto release = [](const char* k) { return [k](Input& in) { in.KeyUp(k); }; };
  const auto none = [](Input&) {};
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Frames of 0.02 s: 3 units/s is 0.06 a frame.
  const Case cases[] = {
      {"ramps up at 3/s", {{press("Right"), 1, 0.06f}, {none, 4, 0.3f}, {none, 20, 1}}},
      {"falls back at 3/s", {{press("D"), 20, 1}, {release("D"), 5, 0.7f}, {none, 20, 0}}},
      {"snaps to 0 on reversal", {{press("Right"), 20, 1}, {release("Right"), 0, 1}, {press("Left"), 1, -0.06f}}},
      {"both held cancel out", {{press("A"), 5, -0.3f}, {press("D"), 1, -0.24f}}},
      {"a gamepad's d-pad is a key", {{press("GamepadDpadLeft"), 5, -0.3f}}},
      {"an injected raw value ramps and holds",
       {{[](Input& in) { in.SetRawAxis(0.5f); }, 5, 0.3f}, {none, 10, 0.5f}, {[](Input& in) { in.SetRawAxis(0); }, 1, 0.44f}}},
      {"a tap within one frame leaves nothing", {{[](Input& in) { in.KeyDown("Right"); in.KeyUp("Right"); }, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Input& in = e.Get<Input>();
    e.time().timeScale = 0;  // the pause panel freezes the game, not the input
    int frame = 0;
    for (const Step& s : c.steps) {
      s.act(in);
      for (int i = 0; i < s.frames; ++i, ++frame) e.Frame(0.02f);
      EXPECT_NEAR(in.GetAxis("Horizontal"), s.expect, 1e-5) << "after frame " << frame;
    }
  }
}

TEST(Input, SticksUseTheDeadZoneAndTheStrongerSourceWins) {
  Engine e;
  Input& in = e.Get<Input>();
  struct Case {
    float stick;
    float expect;
  };
  for (const Case& c : {Case{0.1f, 0}, Case{0.19f, 0}, Case{-0.19f, 0}, Case{0.595f, 0.5f}, Case{1, 1},
                        Case{-1, -1}, Case{-0.595f, -0.5f}}) {
    SCOPED_TRACE(c.stick);
    in.SetStickX(3, c.stick);
    e.Frame(0.02f);
    EXPECT_NEAR(in.GetAxis("Horizontal"), c.expect, 1e-5) << "a stick is not smoothed";
    EXPECT_NEAR(in.GetAxisRaw("Horizontal"), c.expect, 1e-5);
  }
  // Two pads: the one pushed further decides; a key ramping slower than the stick does not hold it back.
  in.SetStickX(3, 0.5f);
  in.SetStickX(4, -1);
  in.KeyDown("Right");
  e.Frame(0.02f);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -1);
  in.RemoveGamepad(4);
  e.Frame(0.02f);
  EXPECT_NEAR(in.GetAxis("Horizontal"), (0.5f - 0.19f) / 0.81f, 1e-5);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), 1) << "the raw key beats the small stick";
  EXPECT_EQ(in.GetAxis("Vertical"), 0);
}

TEST(Input, KeyStatesLastOneFrameAndReleaseAllLetsGo) {
  Engine e;
  Input& in = e.Get<Input>();
  in.KeyDown("Space");
  EXPECT_FALSE(in.GetKey("Space")) << "takes effect with the next frame";
  e.Frame(0.02f);
  EXPECT_TRUE(in.GetKeyDown("space"));
  EXPECT_TRUE(in.GetKey("SPACE"));
  in.KeyDown("Space");  // a repeat
  e.Frame(0.02f);
  EXPECT_FALSE(in.GetKeyDown("Space"));
  EXPECT_TRUE(in.GetKey("Space"));
  EXPECT_TRUE(in.events().empty());
  in.KeyUp("Space");
  e.Frame(0.02f);
  EXPECT_TRUE(in.GetKeyUp("Space"));
  EXPECT_FALSE(in.GetKey("Space"));
  e.Frame(0.02f);
  EXPECT_FALSE(in.GetKeyUp("Space"));

  in.KeyDown("Right");
  in.PointerDown(2, {5, 5});
  e.Frame(0.02f);
  in.ReleaseAll();
  e.Frame(0.02f);
  EXPECT_FALSE(in.GetKey("Right"));
  EXPECT_FALSE(in.IsPointerDown(2));
  ASSERT_EQ(in.events().size(), 2u);
  EXPECT_EQ(in.events()[1].kind, InputEvent::Kind::PointerCancel);

  in.SetAccelerationX(-0.25f);
  EXPECT_FLOAT_EQ(in.accelerationX(), -0.25f);
}

// The player's own keys: a rebound side answers to its key alone on the keyboard, the
// d-pad stays, and a key being chosen reaches nothing else.
TEST(Input, ReboundSidesAndTheKeyBeingChosen) {
  Engine e;
  Input& in = e.Get<Input>();
  const auto raw = [&] { return in.GetAxisRaw("Horizontal"); };
  in.RebindKey("right", "L");
  in.RebindKey("nonsense", "Q");  // not an action: ignored
  EXPECT_EQ(in.ReboundKey("right"), "L");
  EXPECT_EQ(in.ReboundKey("nonsense"), "");
  struct Case {
    const char* key;
    float expect;
  };
  for (const Case& c : {Case{"l", 1}, Case{"Right", 0}, Case{"D", 0}, Case{"GamepadDpadRight", 1}, Case{"A", -1}}) {
    SCOPED_TRACE(c.key);
    in.KeyDown(c.key);
    e.Frame(0.02f);
    EXPECT_EQ(raw(), c.expect);
    in.KeyUp(c.key);
    e.Frame(0.02f);
  }
  in.RebindKey("right", "");
  in.KeyDown("D");
  e.Frame(0.02f);
  EXPECT_EQ(raw(), 1) << "the built-in keys are back";
  in.KeyUp("D");
  e.Frame(0.02f);

  // Choosing a key: a gamepad button passes by, the first key is taken and neither its
  // press nor its release is seen; the next press of it is an ordinary one.
  in.CaptureNextKey();
  in.KeyDown("GamepadA");
  in.KeyDown("A");
  e.Frame(0.02f);
  EXPECT_TRUE(in.GetKeyDown("GamepadA"));
  EXPECT_FALSE(in.GetKey("A"));
  EXPECT_EQ(raw(), 0);
  EXPECT_FALSE(in.capturing());
  EXPECT_EQ(in.TakeCapturedKey(), "A");
  EXPECT_EQ(in.TakeCapturedKey(), "") << "read once";
  in.KeyUp("A");
  e.Frame(0.02f);
  EXPECT_FALSE(in.GetKeyUp("A"));
  in.KeyDown("A");
  e.Frame(0.02f);
  EXPECT_TRUE(in.GetKeyDown("A"));
  EXPECT_EQ(raw(), -1);
}

}  // namespace
}  // namespace wl
