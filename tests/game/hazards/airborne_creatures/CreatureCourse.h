#pragma once
// A small course built in code from the shipped prefabs, art and clips: a
// strip of ground at a level's ground line, the default character standing on
// it (let go, as after the countdown), the plane hanging still far away, and
// whatever creatures a test places. Placements use the authored file's form:
// x along the course and height above the ground line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/Assets.h"
#include "engine/Physics.h"
#include "fixture/GameFixture.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerController.h"

namespace creatures {

using json = nlohmann::ordered_json;

constexpr float kLevel1Ground = -3.45f;
constexpr float kLevel2Ground = -5;
constexpr int kStepsPerSecond = 50;
/// The character's origin above the ground line when it stands.
constexpr float kStandAbove = 0.6f;

/// The authored placement of the creatures in the two levels.
inline const json& Placements() {
  static const json doc = [] {
    std::ifstream in(wl::Assets::DefaultRoot() / "placements/airborne_creatures.json");
    return json::parse(in);
  }();
  return doc;
}

/// The first authored entry of `prefab` in `level`.
inline json Placement(const std::string& level, const std::string& prefab) {
  for (const json& e : Placements()[level])
    if (e["prefab"] == prefab) return e;
  ADD_FAILURE() << "no " << prefab << " in " << level;
  return json::object();
}

/// A placement entry as a scene object on a course whose ground line is `ground`.
inline json SceneObject(json entry, float ground) {
  const float x = entry["x"].get<float>(), h = entry["height"].get<float>();
  entry.erase("x");
  entry.erase("height");
  entry["position"] = {x, ground + h};
  return entry;
}

inline json Entry(const std::string& name, const std::string& prefab, float x, float height) {
  return json{{"name", name}, {"prefab", prefab}, {"x", x}, {"height", height}};
}

struct Course {
  /// `entries`: placement entries; `playerX`: where the character stands.
  Course(json entries, float playerX, float ground = kLevel1Ground, uint64_t seed = 1) : game(seed), ground(ground) {
    json objects = json::array();
    objects.push_back({{"name", "Ground"}, {"layer", "Ground"}, {"position", {100, ground - 1}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {600, 2}}}}}});
    objects.push_back({{"name", "SurfaceChecker"},
                       {"components", {{{"type", "SurfaceChecker"}, {"whatIsSurface", {"Ground", "RoadBlock"}}}}}});
    objects.push_back({{"name", "Plane"}, {"prefab", "Plane"}, {"position", {-40, ground + 6}},
                       {"components", {{{"type", "PlaneController"}, {"ground", "Ground"}, {"groundPositionY", ground}}}}});
    objects.push_back({{"name", "HUDCanvas"}, {"components", {{{"type", "Canvas"}}}},
                       {"children", {{{"name", "GemInGame"}, {"layout", "ui/GemInGame.json"}}}}});
    json character = {{"name", "GreenHatBoy"}, {"prefab", "GreenHatBoy"}, {"position", {playerX, ground + kStandAbove}},
                      {"components", {{{"type", "PlayerController"}, {"surfaceChecker", "SurfaceChecker"}, {"plane", "Plane"}}}}};
    objects.push_back({{"name", "Players"}, {"components", {{{"type", "PlayerChooser"}}}}, {"children", {character}}});
    for (const json& e : entries) objects.push_back(SceneObject(e, ground));
    const json doc = {{"objects", objects}};
    game.engine().RegisterScene("CreatureCourse", [doc](wl::Engine& e) {
      wl::Engine::Batch batch(e);
      wl::content::Instantiate(e, wl::content::Registry::Game(), doc, "creature course");
    });
    game.Load("CreatureCourse");
    game.Steps(1);
    player = Find<PlayerController>("Players/GreenHatBoy");
    plane = Find<PlaneController>("Plane");
    // What the countdown's go signal does for the character; the plane stays put.
    player->EnableBlowButton();
    player->EnableJumpButton();
    player->OutOfForcedIdleState();
  }

  /// Nothing the creatures do may leave a note in the engine's log (a clip
  /// track without its target, an event nobody answers).
  ~Course() {
    for (const std::string& m : game.log) ADD_FAILURE() << m;
  }

  template <class T> T* Find(const std::string& path) { return game.Get<T>(path); }
  wl::GameObject* Object(const std::string& path) { return game.Find(path); }

  void Step(int n = 1) { game.Steps(n); }
  void Seconds(float s) { game.Steps(static_cast<int>(s * kStepsPerSecond + 0.5f)); }
  void PlacePlayer(wl::Vec2 p) { player->transform().SetPosition(p); }
  wl::Vec2 PlayerPos() const { return player->transform().position(); }
  float StandY() const { return ground + kStandAbove; }
  /// Lets the plane fly under its own physics from `at`.
  void ReleasePlane(wl::Vec2 at) {
    plane->transform().SetPosition(at);
    plane->OutOfForcedIdleState();
  }

  wl::test::Game game;
  float ground;
  PlayerController* player = nullptr;
  PlaneController* plane = nullptr;
};

}  // namespace creatures
