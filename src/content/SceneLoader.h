#pragma once
// Scene files and UI layouts: JSON trees of objects, each plain, a prefab
// instance ("prefab": builder name) or a layout ("layout": file under ui/).
//
//   { "objects": [ {
//       "name": "Plane", "tag": "Plane", "layer": "Plane", "active": true,
//       "position": [0, 1], "rotation": 0, "scale": [1, 1],
//       "components": [ { "type": "PlaneController", "speed": 3 } ],
//       "children": [ ... ] } ] }
//
// On a prefab or layout instance, a component entry whose type the instance
// already has sets fields of that component; a child entry whose name
// matches an existing child edits it. Object references are paths from a
// root ("HUD/Jump"), resolved after every object exists, so they may point
// forward. Unknown types, fields and objects are errors naming the file, the
// object and the field.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "content/Registry.h"
#include "engine/Engine.h"

namespace wl::content {

/// Builds the objects of a scene or layout document into `engine` (inside the
/// caller's creation batch). Throws ContentError.
void Instantiate(Engine& engine, const Registry& reg, const nlohmann::ordered_json& doc, const std::string& file,
                 GameObject* parent = nullptr);

/// Registers every assets/scenes/*.json as a scene named after the file. Each
/// load re-reads the file and checks it whole in a scratch engine before the
/// current scene is touched.
void RegisterSceneFiles(Engine& engine, const Registry& reg);

/// Reads assets/layers.json: layer names, the collision matrix, sorting layers.
void LoadLayers(Engine& engine);

/// Checks one scene file completely without running it; throws ContentError.
void ValidateScene(const std::string& file, const Registry& reg, const std::filesystem::path& assetsRoot);

}  // namespace wl::content
