// SDL events as the pump hands them to Input and to the frame loop.
#include "engine/EventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/Input.h"

namespace wl {
namespace {

// Gives each test a hidden 640 by 360 window and an engine, and puts made-up SDL events on the
// real queue, so the pump reads them as it would a player's.
class EventPump : public ::testing::Test {
 protected:
  // The order matters: the window needs video. A failed ASSERT leaves the later members null.
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("pump", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    engine = std::make_unique<Engine>();
    in = &engine->Get<Input>();
    PumpEvents(*engine);  // whatever the window and the subsystems announced
  }
  // Undoes SetUp in reverse, the engine first while SDL is still up. It runs after a failed SetUp
  // too, hence the check on the window.
  void TearDown() override {
    engine.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    e.key.windowID = SDL_GetWindowID(window);
    // SDL copies the event into its queue, so a local one will do.
    SDL_PushEvent(&e);
  }
  // Takes x and y as fractions of the window from 0 to 1, the way SDL reports fingers.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
  }
  // The pad is an instance id; no controller has to be open for the event to be queued.
  void PadButton(Uint32 type, SDL_JoystickID pad, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    SDL_PushEvent(&e);
  }
  void Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
  }
  // Pumping comes first because Input applies what it was given when the next frame runs.
  PumpResult PumpAndFrame() {
    PumpResult r = PumpEvents(*engine);
    engine->Frame(0.02f);
    return r;
  }

  SDL_Window* window = nullptr;
  std::unique_ptr<Engine> engine;
  // Owned by the engine, so it must not be used once the engine is reset.
  Input* in = nullptr;
};

TEST_F(EventPump, KeysReachInputButFullscreenChordsDoNot) {
  Key(SDL_KEYDOWN, SDLK_SPACE);
  Key(SDL_KEYDOWN, SDLK_SPACE, 0, 1);
  Key(SDL_KEYDOWN, SDLK_F11);
  PumpResult r = PumpAndFrame();
  EXPECT_TRUE(r.toggleFullscreen);
  EXPECT_TRUE(in->GetKeyDown("Space"));
  EXPECT_EQ(in->events().size(), 1u) << "the repeat and F11 are not game keys";

  // Alt with Return is the other fullscreen chord. Its release is held back as well, or the game
  // would see a key go up that never went down.
  Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
  Key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
  Key(SDL_KEYUP, SDLK_SPACE);
  Key(SDL_KEYDOWN, SDLK_a);
  r = PumpAndFrame();
  EXPECT_TRUE(r.toggleFullscreen);
  EXPECT_FALSE(in->GetKeyDown("Return"));
  EXPECT_FALSE(in->GetKeyUp("Return"));
  EXPECT_TRUE(in->GetKeyUp("Space"));
  EXPECT_TRUE(in->GetKey("A"));
  EXPECT_LT(in->GetAxis("Horizontal"), 0);

  // With nothing new queued, the request must not carry over from the pump before.
  r = PumpAndFrame();
  EXPECT_FALSE(r.toggleFullscreen);
}

TEST_F(EventPump, FingersGetTheirOwnPointersInPixelsAndTouchMiceAreIgnored) {
  Finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 43, 0.75f, 1.0f);
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a finger
  m.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&m);
  PumpAndFrame();
  EXPECT_TRUE(in->IsPointerDown(1));
  EXPECT_TRUE(in->IsPointerDown(2));
  EXPECT_FALSE(in->IsPointerDown(0));
  // Fractions become pixels of the window: 0.5 * 640 = 320 and 0.25 * 360 = 90.
  EXPECT_EQ(in->PointerPosition(1), (Vec2{320, 90}));
  EXPECT_EQ(in->PointerPosition(2), (Vec2{480, 360}));

  // Finger 42 gives up pointer 1 and finger 44 takes it, while 43 keeps pointer 2 throughout.
  Finger(SDL_FINGERUP, 42, 0.5f, 0.25f);
  Finger(SDL_FINGERMOTION, 43, 0.25f, 0.5f);
  Finger(SDL_FINGERDOWN, 44, 0.0f, 0.0f);
  // The same event, now from a real mouse, goes to pointer 0 with its pixel position unchanged.
  m.button.which = 0;
  m.button.x = 10;
  m.button.y = 20;
  SDL_PushEvent(&m);
  PumpAndFrame();
  EXPECT_TRUE(in->IsPointerDown(1)) << "the freed id goes to the next finger";
  EXPECT_EQ(in->PointerPosition(1), (Vec2{0, 0}));
  EXPECT_EQ(in->PointerPosition(2), (Vec2{160, 180}));
  EXPECT_TRUE(in->IsPointerDown(0));
  EXPECT_EQ(in->PointerPosition(0), (Vec2{10, 20}));
}

TEST_F(EventPump, GamepadButtonsAreKeysHeldUntilEveryPadLetsGo) {
  PadButton(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_A);
  PadButton(SDL_CONTROLLERBUTTONDOWN, 6, SDL_CONTROLLER_BUTTON_A);
  // Pad 6 still holds the button, so the shared key must stay down.
  PadButton(SDL_CONTROLLERBUTTONUP, 5, SDL_CONTROLLER_BUTTON_A);
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 6;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The largest value SDL reports for an axis, which maps to a full 1.
  axis.caxis.value = 32767;
  SDL_PushEvent(&axis);
  PumpAndFrame();
  EXPECT_TRUE(in->GetKey("GamepadA"));
  EXPECT_FLOAT_EQ(in->GetAxis("Horizontal"), 1);

  // Unplugging the pad lets go of what it held.
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal SDL gives the instance id, the same number the button and axis events carried.
  gone.cdevice.which = 6;
  SDL_PushEvent(&gone);
  PumpAndFrame();
  EXPECT_FALSE(in->GetKey("GamepadA"));
  EXPECT_TRUE(in->GetKeyUp("GamepadA"));
  EXPECT_FLOAT_EQ(in->GetAxis("Horizontal"), 0);
}

TEST_F(EventPump, WindowEventsComeBackToTheFrameLoop) {
  Key(SDL_KEYDOWN, SDLK_RIGHT);
  PumpAndFrame();
  // Without this the later check for a released key would pass for nothing.
  ASSERT_TRUE(in->GetKey("Right"));

  Window(SDL_WINDOWEVENT_RESIZED);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  PumpResult r = PumpAndFrame();
  EXPECT_TRUE(r.resized);
  EXPECT_TRUE(r.minimized);
  EXPECT_FALSE(r.restored);
  EXPECT_FALSE(r.quit);
  EXPECT_FALSE(in->GetKey("Right")) << "a key held while focus left must not stay down";

  // The result describes one pump, so the earlier minimize must be gone from it.
  Window(SDL_WINDOWEVENT_RESTORED);
  r = PumpAndFrame();
  EXPECT_TRUE(r.restored);
  EXPECT_FALSE(r.minimized);

  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  EXPECT_TRUE(PumpAndFrame().quit);
}

}  // namespace
}  // namespace wl
