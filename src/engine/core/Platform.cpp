/*
 * Holds the device, the build settings and the store: settings are read on construction, with
 * problems logged and not fatal, while the store is opened on first use.
 */
#include "engine/Platform.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Assets.h"

namespace wl {

Platform::Platform(Engine& e) : Subsystem(e) {
  device_.SetQuitHandler([&e] { e.Quit(); });
  std::string error;
  build_ = LoadBuildSettings(e.Get<Assets>().PathOf("config.json").string(), &error);
  if (!error.empty()) e.Log(error);
}

Platform::~Platform() {
  // The store must be gone before its directory is deleted. tempDir_ is set only for a directory
  // made in store(), so a data directory given from elsewhere is left alone.
  store_.reset();
  if (!tempDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
  }
}

Store& Platform::store() {
  if (!store_) {
    if (dataDir_.empty()) {
      std::string tmpl = (std::filesystem::temp_directory_path() / "windloft-store-XXXXXX").string();
      if (mkdtemp(tmpl.data())) tempDir_ = dataDir_ = tmpl;
    }
    Engine& e = engine();
    store_ = std::make_unique<Store>(dataDir_, [&e](const std::string& m) { e.Log(m); });
  }
  return *store_;
}

}  // namespace wl
