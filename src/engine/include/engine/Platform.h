#pragma once
// The device-side services a component may reach through the engine: the
// stored settings, the build settings and the device. The app installs the
// real ones; without that, a store in a fresh temporary folder serves (tests).
#include <memory>
#include <string>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/Store.h"

namespace wl {

class Platform : public Subsystem {
 public:
  explicit Platform(Engine& e);
  ~Platform() override;

  Store& store();
  void SetStore(std::unique_ptr<Store> s) { store_ = std::move(s); }
  Device& device() { return device_; }
  BuildSettings& build() { return build_; }
  const std::string& dataDir() const { return dataDir_; }
  void SetDataDir(std::string dir) { dataDir_ = std::move(dir); }

 private:
  std::unique_ptr<Store> store_;
  Device device_;
  BuildSettings build_;
  std::string dataDir_;
  std::string tempDir_;  // made for a store nobody installed; removed with us
};

}  // namespace wl
