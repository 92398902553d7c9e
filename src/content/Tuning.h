#pragma once
// What a designer tunes, in one file: assets/tuning.json. The levels' ground
// lines and the offsets the courses are laid out by, the plane's flight, the
// finish, gravity, and the five characters with the values each is created
// with. The prefabs read it through GetTuning; the level generator
// (tools/levels/gen.py) and the tests read the same file.
//
//   { "gravity": [0, -9.81], "finishX": 300,
//     "levels": { "ground": {"Level1": -3.45, "Level2": -5}, "surfaceAbovePivot": 0.78,
//                 "feetBelow": 0.6, "camera": {"size": 5, "ahead": 3.5, "above": 2.4} },
//     "plane": { "mass": 1, "gravityScale": 0.05, "drag": 0.8 },
//     "characters": { "creation": { "jumpForce": 650, ... },
//                     "table": [ { "name": "ApeMan", "object": "PlayerApeMan",
//                                  "component": "PlayerApeManController",
//                                  "overrides": { "jumpForce": 900 } }, ... ] } }
//
// Every member is required and checked; "comment" may stand in any object.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "game/player/PlayerController.h"

namespace wl::content {

struct Tuning {
  struct Camera {
    float size = 0;   ///< half the view height of every level camera
    float ahead = 0;  ///< the main camera ahead of the character
    float above = 0;  ///< the main camera above a standing character's origin
  };
  struct Plane {
    float mass = 0;
    float gravityScale = 0;
    float drag = 0;  ///< linear drag of its body
  };
  struct Character {
    std::string name;        ///< the stored choice and the prefab: "ApeMan"
    std::string object;      ///< its scene object: "PlayerApeMan"
    std::string component;   ///< its controller: "PlayerApeManController"
    /// The creation values with this character's overrides.
    PlayerController::CreationValues values;
  };

  Vec2 gravity;
  float finishX = 0;
  /// Each level's ground line by scene name, in the file's order.
  std::vector<std::pair<std::string, float>> groundLines;
  float surfaceAbovePivot = 0;  ///< ground tiles and pits: the walkable surface above the pivot
  float feetBelow = 0;          ///< from a character's origin down to its soles
  Camera camera;
  Plane plane;
  /// What every character is created with (the finish x included).
  PlayerController::CreationValues creation;
  /// The five characters in the chooser's order.
  std::vector<Character> characters;

  /// The ground line of `scene`, or nullptr when the file names no such level.
  const float* GroundLine(std::string_view scene) const;
  const Character* FindCharacter(std::string_view name) const;
  /// The character whose controller is the component type `type`.
  const Character* FindByComponent(std::string_view type) const;

  /// Gives a controller the values it is created with: the base ones and `who`'s own.
  void Give(PlayerController& controller, const Character& who) const;

  /// Reads and checks the file's document; throws ContentError naming `file` and the field.
  static Tuning FromJson(const nlohmann::ordered_json& j, const std::string& file);
};

/// The tuning file, relative to the asset folder.
inline constexpr const char* kTuningFile = "tuning.json";

/// The tuning in `e`'s asset folder, read and checked on first use and kept
/// with the engine's other assets (until their cache is cleared: use it at
/// once rather than keep the reference). Throws ContentError.
const Tuning& GetTuning(Engine& e);

}  // namespace wl::content
