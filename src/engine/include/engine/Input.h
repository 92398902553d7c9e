#pragma once
// What the player does with keys, sticks, the tilt of the device and the
// pointers (mouse and fingers). The event pump feeds it from SDL; tests and
// scripts feed it through the same calls. Key, pointer and stick changes take
// effect at the start of the next frame (Engine::Frame), so a frame sees one
// consistent state; the accelerometer value is read as it was last set.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace wl {

/// One thing that happened between two frames, in the order it happened.
struct InputEvent {
  enum class Kind { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, PointerCancel, Wheel };
  Kind kind = Kind::KeyDown;
  std::string key;  ///< key name as given (KeyDown/KeyUp)
  int pointer = 0;  ///< pointer id (Pointer*)
  Vec2 pixel{};     ///< output pixels, origin top-left, y down (Pointer*, Wheel)
  float wheel = 0;  ///< notches, positive away from the user (Wheel)
};

/// The smoothing of a digital axis: how standard input managers turn keys
/// into a value that ramps instead of jumping.
struct AxisSettings {
  float sensitivity = 3;  ///< units per second towards the raw target
  float gravity = 3;      ///< units per second back to 0 when nothing is held
  bool snap = true;       ///< a reversal starts from 0 instead of ramping through it
  float deadZone = 0.19f; ///< stick values below this read as 0; the rest is rescaled to 0..1
};

class Input : public Subsystem {
 public:
  explicit Input(Engine& e);
  /// Runs before every other subsystem so that the frame sees this frame's input.
  int order() const override { return -1000; }
  void BeginFrame(float unscaledDt) override;

  // ---- Axes ----------------------------------------------------------------
  /// "Horizontal": the keyboard (Left/Right, A/D, or the keys the player
  /// rebound "left" and "right" to), any gamepad's d-pad and the
  /// injected raw value, smoothed; or a gamepad's left stick past its dead
  /// zone, unsmoothed, whichever is further from 0. Other names read 0.
  float GetAxis(std::string_view name) const;
  /// The same without smoothing: -1, 0 or 1 from keys, the stick's value.
  float GetAxisRaw(std::string_view name) const;
  /// A raw device value in -1..1 (scripts, tests), smoothed like a keyboard's;
  /// it stays until set again (0 lets go).
  void SetRawAxis(float v) { injectedAxis_ = Clamp(v, -1, 1); }
  AxisSettings& axisSettings() { return axis_; }

  // ---- Accelerometer -------------------------------------------------------
  /// Sideways tilt in units of gravity, positive with the right edge of the
  /// screen down; 0 on a device without an accelerometer.
  float accelerationX() const { return accelX_; }
  void SetAccelerationX(float g) { accelX_ = g; }

  // ---- Keys ----------------------------------------------------------------
  // Names as SDL spells them ("Space", "W", "Up", "Return", "Escape", "AC Back")
  // and gamepad buttons "GamepadA", "GamepadB", "GamepadX", "GamepadY",
  // "GamepadBack", "GamepadStart", "GamepadGuide", "GamepadLeftShoulder",
  // "GamepadRightShoulder", "GamepadLeftStick", "GamepadRightStick",
  // "GamepadDpadUp/Down/Left/Right". Case does not matter.
  void KeyDown(std::string_view name);  ///< a second down while held is ignored (key repeat)
  void KeyUp(std::string_view name);    ///< ignored unless the key is held
  bool GetKey(std::string_view name) const;      ///< held now
  bool GetKeyDown(std::string_view name) const;  ///< went down in this frame
  bool GetKeyUp(std::string_view name) const;    ///< went up in this frame

  // ---- Gamepads ------------------------------------------------------------
  void AddGamepad(int pad) { sticks_.emplace(pad, 0.f); }
  /// Forgets the pad and its stick; its buttons are released by the caller.
  void RemoveGamepad(int pad) { sticks_.erase(pad); }
  /// The left stick's x of `pad`, -1..1 (adds the pad if it is new).
  void SetStickX(int pad, float x) { sticks_[pad] = Clamp(x, -1, 1); }
  int gamepadCount() const { return static_cast<int>(sticks_.size()); }

  // ---- Pointers ------------------------------------------------------------
  // The mouse is pointer 0; each finger has its own id while it touches.
  // Pixels are the render device's output pixels (origin top-left, y down).
  void PointerDown(int id, Vec2 pixel);
  void PointerUp(int id, Vec2 pixel);
  void PointerMove(int id, Vec2 pixel);
  /// Mouse wheel at `pixel`; positive notches scroll towards the top.
  void Wheel(Vec2 pixel, float notches);
  bool IsPointerDown(int id) const { return pointers_.count(id) && pointers_.at(id).down; }
  Vec2 PointerPosition(int id) const { return pointers_.count(id) ? pointers_.at(id).pixel : Vec2{}; }

  // ---- The player's own keys -----------------------------------------------
  /// Actions the keyboard can be rebound for: "left" and "right" (the
  /// "Horizontal" axis), "jump", "blow" and "pause" (KeyBindings naming the
  /// action). A rebound action answers to `key` alone on the keyboard, in place
  /// of its built-in keys; its gamepad buttons stay. An empty key restores the
  /// built-in keys. Unknown actions are ignored. Holds across scenes.
  static constexpr const char* kActions[] = {"left", "right", "jump", "blow", "pause"};
  static bool IsAction(std::string_view action);
  void RebindKey(std::string_view action, std::string_view key);
  /// The player's key for `action`, "" while it has its built-in keys.
  std::string ReboundKey(std::string_view action) const;

  /// Takes the next key pressed (not a gamepad button) for the player's
  /// choice of a key: that press and its release reach nothing else (no
  /// KeyBinding, no axis) and the key is read once through TakeCapturedKey.
  void CaptureNextKey() { capturing_ = true; captured_.clear(); }
  void CancelCapture() { capturing_ = false; }
  bool capturing() const { return capturing_; }
  /// The captured key's name as SDL spells it, once; "" when none yet.
  std::string TakeCapturedKey();

  /// Lets go of everything (the window lost focus): held keys go up and
  /// pressed pointers are cancelled, so nothing stays stuck.
  void ReleaseAll();

  /// This frame's events in order (valid from BeginFrame until the next one).
  const std::vector<InputEvent>& events() const { return events_; }

 private:
  static std::string Canon(std::string_view name);
  float DigitalTarget() const;
  float StickValue() const;

  struct PointerState {
    Vec2 pixel{};
    bool down = false;
  };
  AxisSettings axis_;
  float smoothed_ = 0;
  float injectedAxis_ = 0;
  float accelX_ = 0;
  std::map<int, float> sticks_;
  std::set<std::string, std::less<>> held_, downNow_, upNow_;
  std::set<std::string, std::less<>> pendingHeld_;  // the held set as the queued events leave it
  std::map<int, PointerState> pointers_;
  std::set<int> pendingDown_;
  std::vector<InputEvent> pending_, events_;
  std::map<std::string, std::string, std::less<>> rebound_;  // action -> key as the player pressed it
  bool capturing_ = false;
  std::string captured_;
  std::set<std::string, std::less<>> swallowed_;  // captured keys whose release is still to come
};

}  // namespace wl
