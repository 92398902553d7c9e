#pragma once
// The command line of the windloft executable.
#include <optional>
#include <string>
#include <vector>

namespace wl::app {

struct Options {
  std::string scene;        ///< first scene; empty = the default
  std::string packageName;  ///< overrides the build setting
  std::string dataDir;
  std::string fontFile;
  std::string scriptFile;
  std::string screenshotFile;
  std::string reportFile;   ///< "-" = standard output
  std::string adsMode;      ///< "ready" or "none"; empty = default
  std::string seek;         ///< the finder the built-in player goes for; empty = none
  std::string assetsDir;
  std::optional<double> videoSeconds;
  std::optional<double> seconds;
  unsigned long long seed = 1;
  bool headless = false;
  bool fullscreen = false;
  bool mute = false;
  bool autoplay = false;
  bool soak = false;        ///< random legal input until --seconds (see Soak.h)
  bool printSettings = false;
  bool help = false;
  bool version = false;
};

/// Parses argv (without argv[0]). On a bad or unknown option returns nullopt
/// with `error` saying which.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);

/// The text of --help.
std::string Usage();

}  // namespace wl::app
