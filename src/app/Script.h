#pragma once
// The plain-text input script of --script: one action a line,
//   <unscaled seconds> <action> [argument]
// with actions axis <v>, tilt <x>, down|up|click <UI object name or path>,
// keydown|keyup|key <key name>, quit. Blank lines and lines starting with '#'
// are skipped. Lines must be in time order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl::app {

struct ScriptAction {
  enum Kind { kAxis, kTilt, kDown, kUp, kClick, kKeyDown, kKeyUp, kKey, kQuit } kind;
  double at = 0;       ///< unscaled seconds from the start
  float value = 0;     ///< axis and tilt
  std::string target;  ///< UI object or key name
  int line = 0;
};

/// Parses a whole script. On the first bad line returns nullopt and sets
/// `error` to "<line>: <what was expected>". Key names are those the input
/// layer knows (as SDL spells them, or a gamepad button such as "GamepadA").
std::optional<std::vector<ScriptAction>> ParseScript(std::string_view text, std::string* error);

/// Reads the script file at `path`: a regular file or a pipe (a shell's
/// `<(...)`); a folder or a device is refused. False with `error` naming
/// the file and the reason.
bool ReadScriptFile(const std::string& path, std::string* text, std::string* error);

}  // namespace wl::app
