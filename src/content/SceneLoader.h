#pragma once
// Scene files and UI layouts: JSON trees of objects, each plain, a prefab
// instance ("prefab": builder name) or a layout ("layout": file under ui/).
// An entry {"include": "scenes/parts/X.json"} in a list of objects builds the
// objects of that scene file in its place (the objects that outlive scene
// loads come into the start screen this way).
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
//
// Calls by name are resolved once the objects are built and their fields set,
// before anything wakes: each UI binding ("ObjectPath.Method", "Method",
// either with "(arg)") must reach an object, in the document, in the engine
// it is built into, or kept across loads, with a component whose methods()
// table has the method; each event of the clips an Animator's controller or a
// SimpleAnimation plays must name a method of a component of its object, or
// be among the Animator's ignoredEvents. Otherwise the document is refused,
// naming the file (the layout's, the clip's) and the field.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "content/Registry.h"
#include "engine/Engine.h"

namespace wl {
class Assets;
}

namespace wl::content {

/// The most objects one scene file may create (prefabs' and layouts' own
/// included), and how deep its objects may nest; a file past either is
/// refused. Far above the largest shipped scene, a full level.
constexpr size_t kMaxSceneObjects = 50000;
constexpr int kMaxSceneDepth = 64;

/// Refuses (ContentError naming the file and the field) a scene document
/// that is not an object whose "objects" is a list.
void CheckSceneDocument(const nlohmann::ordered_json& doc, const std::string& file);

/// Reads the scene file `file` (under the assets root) and checks its shape
/// as above: what reads a scene's objects without building them all (the
/// objects kept across loads) gets the same refusal as a load.
nlohmann::ordered_json ReadSceneDocument(Assets& assets, const std::string& file);

/// Builds the objects of a scene or layout document into `engine` (inside the
/// caller's creation batch). Throws ContentError. `keptIn`: an engine whose
/// objects kept across loads also count as binding targets (a scene checked
/// in a scratch engine before it loads into that one).
void Instantiate(Engine& engine, const Registry& reg, const nlohmann::ordered_json& doc, const std::string& file,
                 GameObject* parent = nullptr, const Engine* keptIn = nullptr);

/// Registers every assets/scenes/*.json as a scene named after the file. Each
/// load re-reads the file and checks it whole in a scratch engine before the
/// current scene is touched; the first load of a run, with no scene to keep,
/// is built once, in place, and checked before anything of it wakes.
void RegisterSceneFiles(Engine& engine, const Registry& reg);

/// Reads assets/layers.json: layer names, the collision matrix, sorting layers;
/// and gives the physics world the gravity of the tuning file.
void LoadLayers(Engine& engine);

/// Checks one scene file completely without running it; throws ContentError.
/// Bindings may reach the objects `keptIn` keeps across loads, as they will
/// be there when the scene loads into it.
void ValidateScene(const std::string& file, const Registry& reg, const std::filesystem::path& assetsRoot,
                   const Engine* keptIn = nullptr);

}  // namespace wl::content
