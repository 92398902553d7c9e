#pragma once
// Drains the window system's events once per frame: keys, mouse, fingers,
// gamepads and the accelerometer go to Input; window events come back to the
// frame loop, which decides what they mean (quit, fullscreen, pause).
#include "engine/Engine.h"

namespace wl {

struct PumpResult {
  bool quit = false;              ///< the window was closed or the system asked the app to end
  bool toggleFullscreen = false;  ///< F11 or Alt+Enter
  bool resized = false;
  bool minimized = false;         ///< minimised or sent to the background
  bool restored = false;          ///< back from minimised or the background
};

/// Drains SDL's event queue into engine.Get<Input>(). Opens gamepads as they
/// are plugged in (SDL's game controller database maps them) and the
/// device's accelerometer, if it has one, on first use. SDL video (or at
/// least its event subsystem) must be initialised by the caller.
PumpResult PumpEvents(Engine& engine);

}  // namespace wl
