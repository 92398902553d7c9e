#include "engine/KeyNames.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace wl {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// One UTF-8 character: SDL names a key that types a character by it.
bool OneCharacter(std::string_view w) {
  if (w.empty()) return false;
  const auto c = static_cast<unsigned char>(w[0]);
  const size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  return len == w.size();
}

}  // namespace

bool IsKeyName(std::string_view name) {
  // As the event pump names the game controller's buttons.
  static constexpr std::string_view kPad[] = {
      "GamepadA",          "GamepadB",            "GamepadX",             "GamepadY",
      "GamepadBack",       "GamepadGuide",        "GamepadStart",         "GamepadLeftStick",
      "GamepadRightStick", "GamepadLeftShoulder", "GamepadRightShoulder", "GamepadDpadUp",
      "GamepadDpadDown",   "GamepadDpadLeft",     "GamepadDpadRight"};
  for (std::string_view p : kPad)
    if (SameIgnoringCase(p, name)) return true;
  if (OneCharacter(name)) return true;
  // The scancode table: SDL's key names for everything that types no
  // character, read without any subsystem started.
  return SDL_GetScancodeFromName(std::string(name).c_str()) != SDL_SCANCODE_UNKNOWN;
}

}  // namespace wl
