// The scene loader: any JSON document is either built whole or refused with
// a ContentError naming the file; nothing else may escape, nothing may crash.
// A scene that builds has its assets checked too, as a launch does.
// The objects are built the way a load checks a file first: in a creation
// batch that is then abandoned, so nothing wakes.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "app/AssetCheck.h"
#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/ContentError.h"
#include "engine/Engine.h"

namespace {

wl::Engine& Scratch() {
  static wl::Engine* e = [] {
    auto* engine = new wl::Engine(wl::EngineOptions{.seed = 1, .log = QuietLog});
    wl::content::LoadLayers(*engine);
    return engine;
  }();
  return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto doc = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  wl::Engine& engine = Scratch();
  wl::Engine::Batch batch(engine);
  try {
    wl::content::Instantiate(engine, wl::content::Registry::Game(), doc, "scenes/Fuzz.json");
    wl::app::CheckAssets(engine, wl::content::Registry::Game(), "scenes/Fuzz.json");
  } catch (const wl::ContentError& e) {
    const std::string what = e.what();
    FUZZ_CHECK(!e.file.empty() && what.rfind(e.file + ": ", 0) == 0, "a refusal that names no file: " + what);
  }
  batch.Abandon();
  return 0;
}
