/*
 * Assembles small scenes on top of the shared Level fixture. Constructing a CreatureLevel puts the
 * sound files in the scratch assets before it calls Step and Go; a test then calls an Add method,
 * which creates the object with its bodies, colliders and child parts, wires them into the
 * controller's fields and returns that controller. Animator controllers are written as JSON into
 * the same scratch assets and handed over by path. The pool from the latest AddKid is the state
 * this fixture itself keeps between calls, and PoolOrder reads it.
 */
#pragma once
// The level fixture with the ground creatures' parts built in code: a kid or
// a monkey with its pool, a girl with her hearts, a forest dog, a giant with
// legs and stamp areas, a sun with its lights and blinders. Animators get
// small controllers with the parameters and states the creatures use; the
// tests raise the animation events themselves, so every test says when they
// come.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "game/hazards/ground/BananaSkinController.h"
#include "game/hazards/ground/BlinderController.h"
#include "game/hazards/ground/ForestDogController.h"
#include "game/hazards/ground/ForestSexyGirlController.h"
#include "game/hazards/ground/GiantController.h"
#include "game/hazards/ground/KidController.h"
#include "game/hazards/ground/KidShitController.h"
#include "game/hazards/ground/KissHeartController.h"
#include "game/hazards/ground/LightController.h"
#include "game/hazards/ground/MonkeyController.h"
#include "game/hazards/ground/SexyGirlController.h"
#include "game/hazards/ground/SunLightsController.h"
#include "fixture/Level.h"

namespace creatures {

using namespace level_fixture;
constexpr int kHazardLayer = 12;

// Returns the path relative to the scratch assets, not the full one it writes to. The stream is a
// temporary, so the file is closed before the return. Writing the same name again replaces the
// earlier contents.
inline std::string ScratchController(const std::string& name, const std::string& json) {
  const auto file = ScratchAssets() / ("anim/controllers/" + name + ".json");
  std::ofstream(file) << json;
  return "anim/controllers/" + name + ".json";
}

/// The sounds whose playing the tests look at.
inline void ScratchSounds() {
  // Runs for each level built, so overwriting must be allowed: without it the second level to use
  // the same scratch folder would throw on files that already exist.
  for (const char* s : {"slip", "blind", "kiss"})
    std::filesystem::copy_file(wl::Assets::DefaultRoot() / "sounds" / (std::string(s) + ".json"),
                               ScratchAssets() / "sounds" / (std::string(s) + ".json"),
                               std::filesystem::copy_options::overwrite_existing);
}

struct CreatureLevel : Level {
  explicit CreatureLevel(LevelOptions o = {}) : Level(std::move(o)) {
    ScratchSounds();
    Step();
    Go();
  }

  wl::AudioSource& Sound(const char* name, const char* clip) {
    auto& s = engine.CreateObject(name).AddComponent<wl::AudioSource>();
    s.clip = clip;
    return s;
  }

  /// A solid item on the ground at x, under a pool.
  template <class Item>
  Item& AddItem(wl::GameObject& pool, const std::string& name, float x) {
    wl::GameObject& o = engine.CreateObject(name, &pool);
    o.SetLayer(kHazardLayer);
    // World position: half the 0.3 box height, so the item's underside is at y 0.
    o.transform().SetPosition({x, 0.15f});
    o.AddComponent<wl::Body>().SetType(wl::BodyType::Kinematic);
    o.AddComponent<wl::BoxCollider>().SetSize({0.3f, 0.3f});
    return o.AddComponent<Item>();
  }

  /// A kid (or monkey) at x with a pool of `items` droppings that stands apart from it.
  template <class Kid = KidController>
  Kid& AddKid(float x, int items = 3) {
    wl::Engine::Batch batch(engine);
    pool = &engine.CreateObject("Pool");
    // Parks the droppings far from the action and one unit apart, wider than their 0.3 boxes:
    // three items stand at 500, 501 and 502, named from 1 up.
    for (int i = 0; i < items; ++i) AddItem<KidShitController>(*pool, "Shit" + std::to_string(i + 1), 500 + i);
    wl::GameObject& o = engine.CreateObject("Kid");
    o.transform().SetPosition({x, 0.4f});
    o.AddComponent<wl::Animator>().controller = ScratchController(
        "kid", R"({"parameters": {"shitting": false, "moving": false}, "states": [{"name": "Stand"}]})");
    Kid& kid = o.AddComponent<Kid>();
    kid.kidShits = pool;
    return kid;
  }

  // Names in the pool's current child order, so a test can see which dropping was moved within it.
  // Call AddKid first, as the pool is null until then.
  std::vector<std::string> PoolOrder() const {
    std::vector<std::string> names;
    for (int i = 0; i < pool->transform().childCount(); ++i) names.push_back(pool->GetChild(i)->name());
    return names;
  }

  // The offset is local to the girl: with her at x 5 the heart starts at 4.8, 1.2 up. Without
  // gravity it does not fall, and as a trigger it overlaps others without pushing them.
  wl::GameObject& Heart(wl::GameObject& girl, const std::string& name) {
    wl::GameObject& h = engine.CreateObject(name, &girl);
    h.SetLayer(kHazardLayer);
    h.transform().SetLocalPosition({-0.2f, 1.2f});
    auto& b = h.AddComponent<wl::Body>();
    b.SetGravityScale(0);
    auto& c = h.AddComponent<wl::CircleCollider>();
    c.SetRadius(0.2f);
    c.SetIsTrigger(true);
    h.AddComponent<KissHeartController>();
    return h;
  }

  template <class Girl = SexyGirlController>
  Girl& AddGirl(float x) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& o = engine.CreateObject("Girl");
    o.transform().SetPosition({x, 0});
    Girl& girl = o.AddComponent<Girl>();
    girl.kissHeart = &Heart(o, "KissHeart");
    // Decided at compile time, so a girl type without the three extra heart fields still compiles.
    // The match is exact: a class derived from the forest girl would get one heart only.
    if constexpr (std::is_same_v<Girl, ForestSexyGirlController>) {
      girl.kissHeart2 = &Heart(o, "KissHeart2");
      girl.kissHeart3 = &Heart(o, "KissHeart3");
      girl.kissHeart4 = &Heart(o, "KissHeart4");
    }
    girl.kissSound = &Sound("KissSound", "kiss");
    return girl;
  }

  ForestDogController& AddForestDog(float x) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& o = engine.CreateObject("ForestDog");
    o.SetLayer(kHazardLayer);
    o.transform().SetPosition({x, 0.3f});
    auto& body = o.AddComponent<wl::Body>();
    body.SetFreezeRotation(true);
    // The dog starts with its body out of the simulation and its animator off; the tests expect
    // both to be on once it hunts.
    body.SetSimulated(false);
    auto& box = o.AddComponent<wl::BoxCollider>();
    box.SetSize({1, 0.5f});
    box.SetIsTrigger(true);
    o.AddComponent<wl::SpriteRenderer>();
    o.AddComponent<wl::Animator>().SetEnabled(false);
    return o.AddComponent<ForestDogController>();
  }

  GiantController& AddGiant(float x) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& o = engine.CreateObject("Giant");
    o.transform().SetPosition({x, 0});
    auto& giant = o.AddComponent<GiantController>();
    // Builds one leg with its stamp area, left inactive as for a raised foot. The area reaches 0.8
    // to each side of the leg and from the ground up to 0.6.
    auto leg = [&](const char* name, float dx) -> wl::GameObject& {
      wl::GameObject& l = engine.CreateObject(name, &o);
      l.transform().SetLocalPosition({dx, 0});
      wl::GameObject& shock = engine.CreateObject("Shock", &l);
      shock.SetLayer(kHazardLayer);
      shock.transform().SetLocalPosition({0, 0.3f});
      shock.AddComponent<wl::Body>().SetType(wl::BodyType::Kinematic);
      auto& box = shock.AddComponent<wl::BoxCollider>();
      box.SetSize({1.6f, 0.6f});
      box.SetIsTrigger(true);
      shock.SetActive(false);
      return l;
    };
    // The legs stand 0.55 either side of the giant, so one placed at 10.55 has its left leg at 10
    // and its right at 11.1.
    wl::GameObject& left = leg("LeftLeg", -0.55f);
    wl::GameObject& right = leg("RightLeg", 0.55f);
    giant.leftLeg = &left;
    giant.rightLeg = &right;
    // Relies on the stamp area being the leg's first child; anything added to a leg before it
    // would be taken instead.
    giant.leftShock = left.GetChild(0);
    giant.rightShock = right.GetChild(0);
    giant.whatIsCollider = wl::LayerBit(kPlayerLayer);
    o.AddComponent<wl::Animator>().controller = ScratchController(
        "giant", R"({"states": [{"name": "GiantMoveLeftLeg"}, {"name": "GiantMoveRightLeg"}],
                     "defaultState": "GiantMoveLeftLeg"})");
    return giant;
  }

  /// A sun at x with its three hidden lights on the ground, each with a blinder of its own.
  SunLightsController& AddSun(float x) {
    wl::Engine::Batch batch(engine);
    wl::GameObject& o = engine.CreateObject("Sun");
    o.transform().SetPosition({x, 6});
    auto& sun = o.AddComponent<SunLightsController>();
    // Pointers to the three handle fields, so the loop can fill each one by index.
    wl::Handle<wl::GameObject>* slots[3] = {&sun.light1, &sun.light2, &sun.light3};
    for (int i = 0; i < 3; ++i) {
      wl::GameObject& l = engine.CreateObject("Light" + std::to_string(i + 1), &o);
      l.SetLayer(kHazardLayer);
      // With the sun at y 6 this puts the light's centre at 0.5, so its 1.4 high box spans from
      // -0.2 to 1.2. All three share the sun's x.
      l.transform().SetLocalPosition({0, -5.5f});
      l.AddComponent<wl::Body>().SetType(wl::BodyType::Kinematic);
      auto& box = l.AddComponent<wl::BoxCollider>();
      box.SetSize({0.9f, 1.4f});
      box.SetIsTrigger(true);
      auto& light = l.AddComponent<LightController>();
      wl::GameObject& blinder = engine.CreateObject("Blinder", &l);
      blinder.AddComponent<BlinderController>();
      blinder.SetActive(false);
      light.blinder = &blinder;
      light.blindSound = &Sound("BlindSound", "blind");
      l.SetActive(false);
      *slots[i] = &l;
    }
    return sun;
  }

  // Set by AddKid and replaced by each further call, so PoolOrder sees only the latest kid's
  // droppings.
  wl::GameObject* pool = nullptr;
};

}  // namespace creatures
