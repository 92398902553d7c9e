#pragma once
// The one error type for content that cannot be used: a scene, clip, layout,
// recipe or setting file. Its message always names the file and the field so a
// designer can find the fault without a debugger.
#include <stdexcept>
#include <string>

namespace wl {

struct ContentError : std::runtime_error {
  ContentError(const std::string& file, const std::string& where, const std::string& what)
      : std::runtime_error(file + ": " + (where.empty() ? "" : where + ": ") + what),
        file(file), where(where), what_(what) {}
  /// A message already naming the file and the field.
  explicit ContentError(const std::string& message) : std::runtime_error(message) {}
  std::string file;   ///< path as given to the loader
  std::string where;  ///< object and field, e.g. "objects[3] \"Plane\".components.Body.mass"
  std::string what_;  ///< what was wrong
};

}  // namespace wl
