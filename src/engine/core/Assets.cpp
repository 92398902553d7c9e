#include "engine/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#ifndef WINDLOFT_ASSETS_FROM_EXE
#define WINDLOFT_ASSETS_FROM_EXE "../share/games/windloft"
#endif

namespace wl {

Assets::Assets(Engine& e) : Subsystem(e), root_(DefaultRoot()) {}

bool Assets::Exists(const std::string& rel) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(rel), ec);
}

nlohmann::ordered_json Assets::ReadJson(const std::string& rel) const {
  const auto path = PathOf(rel);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(rel, "", "cannot open " + path.string());
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return nlohmann::ordered_json::parse(ss.str());
  } catch (const nlohmann::json::exception& e) {
    // Not only parse errors: a number too large for a double ("1e400") is an out_of_range.
    throw ContentError(rel, "", std::string("not valid JSON: ") + e.what());
  }
}

std::shared_ptr<const void> Assets::Parse(const std::string& rel, Parser parse) const {
  return parse(ReadJson(rel), rel);
}

// Where the assets are, first found wins (--assets, applied later, overrides all):
//   1. $WINDLOFT_ASSETS;
//   2. <folder of the executable>/assets: a copy moved about with its assets beside it;
//   3. <folder of the executable>/WINDLOFT_ASSETS_FROM_EXE: the installed layout
//      (/usr/games/windloft finds /usr/share/games/windloft), wherever the tree was unpacked;
//   4. WINDLOFT_ASSETS_DIR: the source tree the build was made from.
std::filesystem::path Assets::DefaultRoot() {
  if (const char* env = std::getenv("WINDLOFT_ASSETS"); env && *env) return env;
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = 0;
    const auto exeDir = std::filesystem::path(buf).parent_path();
    std::error_code ec;
    for (const auto& candidate : {exeDir / "assets", exeDir / WINDLOFT_ASSETS_FROM_EXE}) {
      // A folder without the game's configuration is somebody else's "assets".
      if (std::filesystem::is_regular_file(candidate / "config.json", ec)) return candidate.lexically_normal();
    }
  }
  return WINDLOFT_ASSETS_DIR;
}

}  // namespace wl
