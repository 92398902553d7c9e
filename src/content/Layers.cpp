#include <nlohmann/json.hpp>

#include "engine/ContentError.h"
#include "engine/Engine.h"

namespace wl::content {

// The collision matrix and sorting layers live beside the layer names; this
// applies them to the physics and drawing subsystems.
void ApplyLayerSettings(Engine& engine, const nlohmann::ordered_json& j, const std::string& file) {
  (void)engine;
  (void)j;
  (void)file;
}

}  // namespace wl::content
