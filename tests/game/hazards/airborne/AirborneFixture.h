#pragma once
// The fixture level of the player tests with what the airborne members need:
// their sound recipes and the coin bomb's animator in the scratch assets, and
// helpers that put a member with its trigger into the level.
#include <filesystem>
#include <string>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Physics.h"
#include "fixture/Level.h"

namespace airborne_fixture {

using namespace level_fixture;

constexpr int kStepsPerSecond = 50;

/// Copies the shipped files the members use into the scratch assets, once.
inline void ShippedFiles() {
  static const bool done = [] {
    namespace fs = std::filesystem;
    const fs::path from = wl::Assets::DefaultRoot();
    const fs::path to = ScratchAssets();
    for (const char* rel : {"sounds/coin.json", "sounds/coin_bomb.json", "sounds/bird.json", "sounds/swarm.json",
                            "sounds/wave_hit.json", "anim/controllers/coin_bomb.json",
                            "anim/clips/airborne/coin_bomb_fizz.json", "anim/clips/airborne/coin_bomb_burst.json",
                            "anim/clips/airborne/swarm_haze.json", "anim/clips/airborne/insect_buzz.json",
                            "anim/clips/airborne/insect_buzz_slow.json"}) {
      fs::create_directories((to / rel).parent_path());
      fs::copy_file(from / rel, to / rel, fs::copy_options::overwrite_existing);
    }
    return true;
  }();
  (void)done;
}

struct AirLevel : Level {
  explicit AirLevel(LevelOptions o = {}) : Level((ShippedFiles(), std::move(o))) {}

  /// An object at `at` with a trigger circle of `radius`; `kinematic` gives it a body of its own.
  wl::GameObject& Trigger(const std::string& name, wl::Vec2 at, float radius, wl::GameObject* parent = nullptr,
                          bool kinematic = false) {
    wl::GameObject& o = engine.CreateObject(name, parent);
    o.transform().SetPosition(at);
    if (kinematic) o.AddComponent<wl::Body>().SetType(wl::BodyType::Kinematic);
    auto& c = o.AddComponent<wl::CircleCollider>();
    c.SetRadius(radius);
    c.SetIsTrigger(true);
    return o;
  }

  wl::AudioSource& Sound(const std::string& name, const std::string& clip) {
    auto& s = engine.CreateObject(name).AddComponent<wl::AudioSource>();
    s.clip = clip;
    return s;
  }

  /// A loose body carrying `tag` (or none), dropped at `at`: something other than the two actors.
  wl::GameObject& Thing(const std::string& tag, wl::Vec2 at) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& o = engine.CreateObject(tag.empty() ? "Untagged" : tag);
    if (!tag.empty()) o.SetTag(tag);
    o.transform().SetPosition(at);
    o.AddComponent<wl::Body>().SetGravityScale(0);
    o.AddComponent<wl::BoxCollider>().SetSize({0.4f, 0.4f});
    return o;
  }

  float PlayerX() const { return playerObject->transform().position().x; }
};

}  // namespace airborne_fixture
