// The UI layout loader: the input is a layout file placed in a scene, as a
// scene would place one; it is either built whole or refused with a
// ContentError naming the layout file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "app/AssetCheck.h"
#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/ContentError.h"
#include "engine/Engine.h"

namespace {

struct Setup {
  wl::Engine engine{wl::EngineOptions{.seed = 1, .log = QuietLog}};
  std::string file;
  nlohmann::ordered_json scene;
  Setup() {
    wl::content::LoadLayers(engine);
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/windloft-fuzz-XXXXXX";
    if (!mkdtemp(dir.data())) std::abort();
    // An absolute path stands in for a file under ui/: the loader joins it to
    // the assets folder, which an absolute path replaces.
    file = dir + "/Layout.json";
    scene = {{"objects", {{{"layout", file}}}}};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup s;
  {
    std::ofstream out(s.file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  wl::Engine::Batch batch(s.engine);
  try {
    wl::content::Instantiate(s.engine, wl::content::Registry::Game(), s.scene, "scenes/Fuzz.json");
    wl::app::CheckAssets(s.engine, wl::content::Registry::Game(), "scenes/Fuzz.json");
  } catch (const wl::ContentError& e) {
    const std::string what = e.what();
    FUZZ_CHECK(!e.file.empty() && what.rfind(e.file + ": ", 0) == 0, "a refusal that names no file: " + what);
  }
  batch.Abandon();
  return 0;
}
