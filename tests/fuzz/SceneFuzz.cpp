// The scene loader: any JSON document is either built whole or refused with
// a ContentError naming the file; nothing else may escape, nothing may crash.
// A scene that builds has its assets checked too, as a launch does.
// The objects are built the way a load checks a file first: in a creation
// batch that is then abandoned, so nothing wakes. Shaped inputs (Shapes.h)
// nest objects as children deep, then fan out wide at the bottom, around
// the input's own object; past the loader's limits they must be refused.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "Shapes.h"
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

// {"objects": [<depth objects, each the only child of the one before, the
// last with `width` children, each the core object>]}.
std::string ShapedScene(const fuzz::Shape& s, size_t depth, size_t width) {
  const std::string leaf = s.core.empty() ? R"({"name":"Leaf"})" : s.core;
  std::string text = R"({"objects":[)";
  for (size_t i = 0; i < depth; ++i) text += R"({"name":"N","children":[)";
  for (size_t i = 0; i < width; ++i) text += (i ? "," : "") + leaf;
  for (size_t i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Shape shape = fuzz::ReadShape(data, size);
  // Deep or wide, not both (a thousand levels of a thousand each would only
  // be slow to refuse), and at most some megabytes of text.
  const bool wide = shape.kind & 1;
  const size_t depth = wide ? shape.depth % 64 : std::min<size_t>(shape.depth, 30000);
  const size_t width = std::min(wide ? shape.width : shape.width % 64, (8u << 20) / (shape.core.size() + 16));
  const std::string text = shape.shaped ? ShapedScene(shape, depth, width) : shape.core;
  const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded()) return 0;
  wl::Engine& engine = Scratch();
  wl::Engine::Batch batch(engine);
  bool refused = false;
  try {
    wl::content::Instantiate(engine, wl::content::Registry::Game(), doc, "scenes/Fuzz.json");
    wl::app::CheckAssets(engine, wl::content::Registry::Game(), "scenes/Fuzz.json");
  } catch (const wl::ContentError& e) {
    refused = true;
    const std::string what = e.what();
    FUZZ_CHECK(!e.file.empty() && what.rfind(e.file + ": ", 0) == 0, "a refusal that names no file: " + what.substr(0, 300));
  }
  if (shape.shaped && depth + 1 > static_cast<size_t>(wl::content::kMaxSceneDepth))
    FUZZ_CHECK(refused, "objects " + std::to_string(depth + 1) + " deep were built");
  if (shape.shaped && width > wl::content::kMaxSceneObjects)
    FUZZ_CHECK(refused, std::to_string(width) + " objects were built");
  batch.Abandon();
  return 0;
}
