/*
 * Turns two optional sections of the layers document into engine settings: pairs of layers that
 * must not collide, and the order of the sorting layers for drawing. LoadLayers calls it after
 * setting the layer names, because the pairs are resolved by name. Input is checked as it is
 * applied, so collision pairs ahead of a bad one have already been switched off when the error is
 * thrown.
 */
#include <nlohmann/json.hpp>

#include "engine/ContentError.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Physics.h"

namespace wl::content {

// The collision matrix and sorting layers live beside the layer names; this
// applies them to the physics and drawing subsystems.
void ApplyLayerSettings(Engine& engine, const nlohmann::ordered_json& j, const std::string& file) {
  static const char* kKnown[] = {"comment", "layers", "ignoreCollisions", "sortingLayers"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    // A misspelt member such as "sortingLayer" stops the load here instead of being passed over.
    bool ok = false;
    for (const char* k : kKnown) ok = ok || it.key() == k;
    if (!ok) throw ContentError(file, it.key(), "unknown member");
  }
  if (auto ic = j.find("ignoreCollisions"); ic != j.end()) {
    if (!ic->is_array()) throw ContentError(file, "ignoreCollisions", "expected a list of [layer, layer] pairs");
    auto& physics = engine.Get<Physics>();
    for (size_t i = 0; i < ic->size(); ++i) {
      const auto& pair = (*ic)[i];
      const std::string where = "ignoreCollisions[" + std::to_string(i) + "]";
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        throw ContentError(file, where, "expected [layer, layer]");
      const int a = engine.LayerFromName(pair[0].get<std::string>());
      const int b = engine.LayerFromName(pair[1].get<std::string>());
      if (a < 0 || b < 0) throw ContentError(file, where, "unknown layer");
      physics.SetLayerCollision(a, b, false);
    }
  }
  if (auto sl = j.find("sortingLayers"); sl != j.end()) {
    // An empty list is refused; a file that has no order to set leaves the member out.
    if (!sl->is_array() || sl->empty()) throw ContentError(file, "sortingLayers", "expected a list of names");
    std::vector<std::string> names;
    for (auto& n : *sl) {
      if (!n.is_string()) throw ContentError(file, "sortingLayers", "expected names");
      names.push_back(n.get<std::string>());
    }
    engine.Get<Graphics>().SetSortingLayers(std::move(names));
  }
}

}  // namespace wl::content
