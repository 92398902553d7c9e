/*
 * Drains SDL's event queue and turns it into calls on the engine's Input, handing window and
 * application events back as flags in the returned result. One PumpState per engine carries what
 * must outlive a single call: open game controllers, held pad buttons, finger numbers and the last
 * mouse position. Mouse and finger coordinates are first converted to output pixels, with a scale
 * worked out afresh per event, so a resize takes effect at once. Tilt comes from an SDL
 * accelerometer, or in a browser from a callback that stores a reading for the pump to pick up
 * after the queue is empty.
 */
#include "engine/EventPump.h"

#include <SDL.h>

#include <map>
#include <set>
#include <string>

#include "engine/Input.h"
#include "engine/Tilt.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/html5.h>
#endif

namespace wl {

namespace {

// Returns null for a button without a name here, and the pump then ignores that button. IsKeyName
// repeats these strings in its own list, so a name added or changed here has to be changed there
// too.
const char* PadButtonName(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return "GamepadA";
    case SDL_CONTROLLER_BUTTON_B: return "GamepadB";
    case SDL_CONTROLLER_BUTTON_X: return "GamepadX";
    case SDL_CONTROLLER_BUTTON_Y: return "GamepadY";
    case SDL_CONTROLLER_BUTTON_BACK: return "GamepadBack";
    case SDL_CONTROLLER_BUTTON_GUIDE: return "GamepadGuide";
    case SDL_CONTROLLER_BUTTON_START: return "GamepadStart";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "GamepadLeftStick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "GamepadRightStick";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "GamepadLeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "GamepadRightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "GamepadDpadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "GamepadDpadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "GamepadDpadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "GamepadDpadRight";
    default: return nullptr;
  }
}

/// How SDL's event coordinates become the render device's output pixels.
struct PixelSpace {
  Vec2 mouseScale{1, 1};   // window coordinates -> pixels
  // Stands in as the finger range when no window is found or its sizes cannot be read.
  Vec2 fingerSize{1280, 720};  // normalised finger coordinates -> pixels
};

// Tries three sources in order: the renderer's logical size, the renderer's output size, then the
// window's size in pixels. For an 800x600 window with a 1600x1200 output, mouseScale becomes 2, so
// a click at x = 100 lands on pixel 200, while fingers are multiplied by 1600 and 1200.
PixelSpace SpaceOf(SDL_Window* w) {
  PixelSpace s;
  if (!w) return s;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  if (SDL_Renderer* r = SDL_GetRenderer(w)) {
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(r, &lw, &lh);
    if (lw > 0 && lh > 0) {
      // SDL already maps mouse motion into logical coordinates, and fingers into the logical viewport.
      s.fingerSize = {static_cast<float>(lw), static_cast<float>(lh)};
      // The mouse scale stays at 1, because scaling coordinates that SDL has already mapped would
      // apply the change twice.
      return s;
    }
    int ow = 0, oh = 0;
    // The window size is a divisor below, so a zero width or height falls through to the next
    // source.
    if (SDL_GetRendererOutputSize(r, &ow, &oh) == 0 && ww > 0 && wh > 0) {
      s.mouseScale = {static_cast<float>(ow) / ww, static_cast<float>(oh) / wh};
      s.fingerSize = {static_cast<float>(ow), static_cast<float>(oh)};
      return s;
    }
  }
  int pw = 0, ph = 0;
  SDL_GetWindowSizeInPixels(w, &pw, &ph);
  if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
    s.mouseScale = {static_cast<float>(pw) / ww, static_cast<float>(ph) / wh};
    s.fingerSize = {static_cast<float>(pw), static_cast<float>(ph)};
  }
  return s;
}

// An event's id may match no window, so the window under the mouse and then the one with the
// keyboard are tried. The result can still be null, which SpaceOf answers with its defaults.
SDL_Window* WindowOf(Uint32 id) {
  if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  if (SDL_Window* w = SDL_GetMouseFocus()) return w;
  return SDL_GetKeyboardFocus();
}

/// The screen's rotation as SDL reports it, in degrees counter-clockwise.
int ScreenAngle() {
  // Reads the first display. Portrait and an unknown orientation both end up as 0, the unrotated
  // case.
  switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE: return 90;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return 180;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return 270;
    default: return 0;
  }
}

/// Sensor axes are fixed to the device's natural (portrait) orientation and
/// read the reaction to gravity in m/s².
float ScreenAccelerationX(const float* d) {
  // Dividing by standard gravity turns m/s² into multiples of g, the unit AccelerationAtRest also
  // yields: about 4.9 on an axis becomes 0.5.
  return ScreenTiltX({d[0] / SDL_STANDARD_GRAVITY, d[1] / SDL_STANDARD_GRAVITY, d[2] / SDL_STANDARD_GRAVITY},
                     ScreenAngle());
}

#ifdef __EMSCRIPTEN__
// SDL has no sensors in a browser: the page's DeviceOrientation events give
// the device's angles, and the screen's rotation comes from the page.
EM_JS(int, WebScreenAngle, (), {
  if (screen.orientation && typeof screen.orientation.angle === "number") return screen.orientation.angle;
  return typeof window.orientation === "number" ? window.orientation : 0;
});

// The last reading from the page. The callback sets `fresh` and PumpEvents clears it, so a reading
// is applied once.
struct WebOrientation {
  bool fresh = false;
  double beta = 0, gamma = 0;
};
WebOrientation webOrientation;

// Overwrites the previous reading, so of several events between two pumps the last one counts.
EM_BOOL OnDeviceOrientation(int, const EmscriptenDeviceOrientationEvent* e, void*) {
  webOrientation = {true, e->beta, e->gamma};
  return EM_FALSE;
}
#endif

/// What the pump keeps between frames; one per engine, closed with it.
class PumpState : public Subsystem {
 public:
  explicit PumpState(Engine& e) : Subsystem(e) {
    pads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;  // posts an "added" event per connected pad
    sensors_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (sensors_)
      for (int i = 0; i < SDL_NumSensors() && !accel_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && (accel_ = SDL_SensorOpen(i)))
          accelId_ = SDL_SensorGetInstanceID(accel_);
#ifdef __EMSCRIPTEN__
    emscripten_set_deviceorientation_callback(nullptr, EM_FALSE, OnDeviceOrientation);
#endif
  }

  // SDL counts subsystem starts, so this quits just those whose start succeeded in the
  // constructor. Handles are closed before their subsystem is quit.
  ~PumpState() override {
    // After an SDL_Quit the handles are gone already.
    if (pads_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
      for (auto& [id, gc] : open_) SDL_GameControllerClose(gc);
      SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
#ifdef __EMSCRIPTEN__
    emscripten_set_deviceorientation_callback(nullptr, EM_FALSE, nullptr);
#endif
    if (sensors_ && SDL_WasInit(SDL_INIT_SENSOR)) {
      if (accel_) SDL_SensorClose(accel_);
      SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
  }

  // An "added" event carries a device index, which can shift as pads come and go, so it is
  // exchanged for the instance id that later events use. A pad already open is ignored, and one
  // that fails to open is not announced to Input.
  void PadAdded(Input& in, int index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    if (id < 0 || open_.count(id)) return;
    if (SDL_GameController* gc = SDL_GameControllerOpen(index)) {
      open_[id] = gc;
      in.AddGamepad(id);
    }
  }

  void PadRemoved(Input& in, SDL_JoystickID id) {
    // Releases what the pad still held, or a shared key would stay down for good. The set is
    // copied because PadButton erases from the original during the loop.
    for (const std::string& b : std::set<std::string>(padButtons_[id])) PadButton(in, id, b.c_str(), false);
    padButtons_.erase(id);
    in.RemoveGamepad(id);
    if (auto it = open_.find(id); it != open_.end()) {
      SDL_GameControllerClose(it->second);
      open_.erase(it);
    }
  }

  /// Two pads pressing the same button hold one key until both let go.
  void PadButton(Input& in, SDL_JoystickID id, const char* name, bool down) {
    auto& mine = padButtons_[id];
    // With pads 1 and 2 both pressing GamepadA the count goes 1, 2 and KeyDown is sent at the
    // first press; letting go takes it 1, 0 and KeyUp is sent at the last release.
    int& holders = holders_[name];
    if (down) {
      if (!mine.insert(name).second) return;
      if (holders++ == 0) in.KeyDown(name);
    } else {
      // A release without a recorded press is dropped, which keeps the holder count from going
      // below zero.
      if (mine.erase(name) == 0) return;
      if (--holders == 0) in.KeyUp(name);
    }
  }

  // Gives the finger the lowest free number from 1 up. With fingers 1 and 2 down, lifting 1 makes
  // the next touch 1 again.
  int FingerDown(SDL_TouchID t, SDL_FingerID f) {
    std::set<int> used;
    for (auto& [k, id] : fingers_) used.insert(id);
    int id = 1;  // 0 is the mouse
    while (used.count(id)) ++id;
    fingers_[{t, f}] = id;
    return id;
  }
  // Gives -1 for a finger whose press was not recorded; callers test for a number above 0.
  int Finger(SDL_TouchID t, SDL_FingerID f) const {
    auto it = fingers_.find({t, f});
    return it == fingers_.end() ? -1 : it->second;
  }
  void FingerUp(SDL_TouchID t, SDL_FingerID f) { fingers_.erase({t, f}); }

  SDL_SensorID accelId() const { return accel_ ? accelId_ : -1; }
  // Kept between events because the wheel is reported to Input at this position.
  Vec2 mouse{};

 private:
  bool pads_ = false, sensors_ = false;
  // Owns the opened controllers; they are closed in PadRemoved or in the destructor.
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<SDL_JoystickID, std::set<std::string>> padButtons_;
  std::map<std::string, int> holders_;
  // Keyed by touch device as well as finger, so equal finger ids on two devices stay apart.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
  SDL_Sensor* accel_ = nullptr;
  SDL_SensorID accelId_ = -1;
};

Vec2 MousePixel(Uint32 window, int x, int y) {
  const PixelSpace s = SpaceOf(WindowOf(window));
  return {static_cast<float>(x) * s.mouseScale.x, static_cast<float>(y) * s.mouseScale.y};
}

// Finger positions are fractions of the window: 0.5 across a width of 1280 is pixel 640.
Vec2 FingerPixel(const SDL_TouchFingerEvent& f) {
  const PixelSpace s = SpaceOf(WindowOf(f.windowID));
  return {f.x * s.fingerSize.x, f.y * s.fingerSize.y};
}

}  // namespace

// Flags add up over the whole queue, so one result can report both minimized and restored.
PumpResult PumpEvents(Engine& engine) {
  PumpResult r;
  PumpState& st = engine.Get<PumpState>();
  Input& in = engine.Get<Input>();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: r.quit = true; break;
      case SDL_APP_WILLENTERBACKGROUND:
        r.minimized = true;
        // Key releases may not reach the application in the background, so held input is let go
        // here.
        in.ReleaseAll();
        break;
      case SDL_APP_DIDENTERFOREGROUND: r.restored = true; break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_CLOSE: r.quit = true; break;
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: r.resized = true; break;
          case SDL_WINDOWEVENT_MINIMIZED: r.minimized = true; break;
          case SDL_WINDOWEVENT_RESTORED: r.restored = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: in.ReleaseAll(); break;  // the key-ups would go elsewhere
          default: break;
        }
        break;
      case SDL_KEYDOWN: {
        // A held key reaches Input as one press; the system's auto-repeat is dropped.
        if (ev.key.repeat) break;
        const SDL_Keycode sym = ev.key.keysym.sym;
        if (sym == SDLK_F11 ||
            ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT))) {
          r.toggleFullscreen = true;  // not a key for the game, so an Enter-bound button stays still
          break;
        }
        // SDL returns an empty string for a key without a name, and such a key is skipped.
        if (const char* name = SDL_GetKeyName(sym); name && *name) in.KeyDown(name);
        break;
      }
      case SDL_KEYUP:
        if (const char* name = SDL_GetKeyName(ev.key.keysym.sym); name && *name) in.KeyUp(name);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Touches also arrive as mouse events; they are handled as fingers.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        st.mouse = MousePixel(ev.button.windowID, ev.button.x, ev.button.y);
        if (ev.type == SDL_MOUSEBUTTONDOWN) in.PointerDown(0, st.mouse);
        else in.PointerUp(0, st.mouse);
        break;
      }
      case SDL_MOUSEMOTION:
        // Without this test a touch would also move pointer 0, on top of its own finger pointer.
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        st.mouse = MousePixel(ev.motion.windowID, ev.motion.x, ev.motion.y);
        in.PointerMove(0, st.mouse);
        break;
      case SDL_MOUSEWHEEL: {
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
        float notches = ev.wheel.preciseY;
        // Flipped means the system reports scrolling reversed; negating brings 1.5 and -1.5 back
        // to one common direction.
        if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        in.Wheel(st.mouse, notches);
        break;
      }
      case SDL_FINGERDOWN:
        in.PointerDown(st.FingerDown(ev.tfinger.touchId, ev.tfinger.fingerId), FingerPixel(ev.tfinger));
        break;
      case SDL_FINGERMOTION:
        if (int id = st.Finger(ev.tfinger.touchId, ev.tfinger.fingerId); id > 0)
          in.PointerMove(id, FingerPixel(ev.tfinger));
        break;
      case SDL_FINGERUP:
        if (int id = st.Finger(ev.tfinger.touchId, ev.tfinger.fingerId); id > 0) {
          // The pointer is released while its number is still taken; only then is the number freed
          // for another touch.
          in.PointerUp(id, FingerPixel(ev.tfinger));
          st.FingerUp(ev.tfinger.touchId, ev.tfinger.fingerId);
        }
        break;
      // Here `which` is a device index, but in the removal event below it is an instance id.
      case SDL_CONTROLLERDEVICEADDED: st.PadAdded(in, ev.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: st.PadRemoved(in, ev.cdevice.which); break;
      case SDL_CONTROLLERAXISMOTION:
        // Just the left stick's horizontal axis is used. A value of 16384 becomes about 0.5.
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
          in.SetStickX(ev.caxis.which, static_cast<float>(ev.caxis.value) / 32767.f);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (const char* name = PadButtonName(ev.cbutton.button))
          st.PadButton(in, ev.cbutton.which, name, ev.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_SENSORUPDATE:
        // Updates from other sensors are filtered out by id.
        if (ev.sensor.which == st.accelId()) in.SetAccelerationX(ScreenAccelerationX(ev.sensor.data));
        break;
      default: break;
    }
  }
#ifdef __EMSCRIPTEN__
  // Like a sensor update: only a new reading sets the tilt, so a device
  // without the sensor leaves it to whatever else sets it.
  if (webOrientation.fresh) {
    webOrientation.fresh = false;
    in.SetAccelerationX(ScreenTiltX(AccelerationAtRest(webOrientation.beta, webOrientation.gamma), WebScreenAngle()));
  }
#endif
  return r;
}

}  // namespace wl
