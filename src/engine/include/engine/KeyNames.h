#pragma once
// The key names the input layer hears, for checking names given as text
// (input scripts) before they are fed to Input::KeyDown, which takes any.
#include <string_view>

namespace wl {

/// True for a key as SDL names it ("Space", "Return", "J", "F11", "AC Back"),
/// case aside, a single character, or a gamepad button ("GamepadA", ...).
/// Needs no SDL subsystem.
bool IsKeyName(std::string_view name);

}  // namespace wl
