// The ground family's creatures. Each stands with its pivot on the ground
// line (height 0 in a placement) unless said otherwise; its sounds are
// children of its own, so a placement needs nothing but the prefab's name.
//
// - Kid, Monkey: the wanderer ("Kid", "Monkey") beside its pool of five items
//   ("Pool"), which are active in the scene so that their first step hides
//   them before the first is left. The wanderer's pivot is 0.4 above its
//   soles, so that an item left 0.24 below it lies on the ground.
// - SexyGirl, ForestSexyGirl: the girl and her heart(s), children at her mouth;
//   the hearts are active in the scene for the same reason as the items.
// - ForestDog: a trigger on a body that is not simulated until the leap.
// - Giant: two legs reaching above the view, each with a stamp area under its
//   boot that its animation shows only while the foot comes down.
// - SunLights: the sun high above the course, its three lights on the ground
//   (hidden until the character has passed the sun), and the blinder they
//   share, which covers the view while it shows.
#include <string>
#include <type_traits>

#include "content/Registry.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Prefabs.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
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

namespace wl::content::prefabs {

namespace {

const std::string kArt = "ground_creatures/";
const std::string kClips = "anim/clips/ground_creatures/";
const std::string kControllers = "anim/controllers/ground_creatures/";

AudioSource& Sound(GameObject& parent, const std::string& name, const std::string& clip, bool loop = false) {
  auto& s = Child(parent, name).AddComponent<AudioSource>();
  s.clip = clip;
  s.loop = loop;
  return s;
}

constexpr int kPoolSize = 5;
/// The kid's pivot above its soles (see the header).
constexpr float kKidPivot = 0.4f;

/// The root only holds the two: the wanderer walks, its pool stays where it
/// was placed, so the items keep their places while the kid walks on.
template <class Wanderer, class Item>
void BuildWanderer(GameObject& root, const std::string& kind, const std::string& item, Vec2 itemSize) {
  GameObject& walker = Child(root, kind == "monkey" ? "Monkey" : "Kid");
  OnLayer(walker, "Hazard");
  Sprite(walker, kArt + kind + "_walk_0.svg", "Default", 6);
  walker.AddComponent<Animator>().controller = kControllers + kind + ".json";
  auto& kid = walker.AddComponent<Wanderer>();
  kid.shitSound = &Sound(walker, "ShitSound", "dropping");
  AudioSource& trip = Sound(root, "TripSound", "slip");
  GameObject& pool = Child(root, "Pool");
  for (int i = 0; i < kPoolSize; ++i) {
    GameObject& o = Child(pool, item + std::to_string(i + 1), {-0.16f, kKidPivot - 0.24f});
    OnLayer(o, "Hazard");
    Sprite(o, kArt + item + ".svg", "Default", 5);
    AddBody(o, BodyType::Kinematic, 0);
    AddBox(o, itemSize, {0, 0}, false);
    auto& c = o.AddComponent<Item>();
    if constexpr (std::is_same_v<Item, BananaSkinController>) c.tripSound = &trip;
  }
  kid.kidShits = &pool;
  walker.transform().SetLocalPosition({0, kKidPivot});
}

void BuildKid(GameObject& root) { BuildWanderer<KidController, KidShitController>(root, "kid", "dropping", {0.3f, 0.22f}); }

void BuildMonkey(GameObject& root) {
  BuildWanderer<MonkeyController, BananaSkinController>(root, "monkey", "banana_skin", {0.36f, 0.14f});
}

GameObject& Heart(GameObject& girl, const std::string& name, Vec2 mouth) {
  GameObject& h = Child(girl, name, mouth);
  OnLayer(h, "Hazard");
  Sprite(h, kArt + "heart.svg", "Foreground", 3);
  auto& body = AddBody(h, BodyType::Dynamic, 0, 0.1f);
  body.SetFreezeRotation(true);
  auto& c = h.AddComponent<CircleCollider>();
  c.SetRadius(0.2f);
  c.SetIsTrigger(true);
  h.AddComponent<KissHeartController>();
  return h;
}

constexpr Vec2 kMouth{-0.18f, 1.25f};

template <class Girl>
Girl& BuildGirl(GameObject& root, const std::string& kind) {
  OnLayer(root, "Hazard");
  Sprite(root, kArt + kind + "_0.svg", "Default", 6);
  root.AddComponent<SimpleAnimation>().clip = kClips + kind + ".json";
  auto& girl = root.AddComponent<Girl>();
  girl.kissSound = &Sound(root, "KissSound", "kiss");
  girl.kissHeart = &Heart(root, "KissHeart", kMouth);
  return girl;
}

void BuildForestDog(GameObject& root) {
  OnLayer(root, "Hazard");
  Sprite(root, kArt + "forest_dog_creep_0.svg", "Default", 6);
  auto& body = AddBody(root, BodyType::Dynamic, 1, 1);
  body.SetFreezeRotation(true);
  body.SetSimulated(false);
  AddBox(root, {1.3f, 0.7f}, {0, 0.38f}, true);
  auto& animator = root.AddComponent<Animator>();
  animator.controller = kControllers + "forest_dog.json";
  animator.SetEnabled(false);
  root.AddComponent<ForestDogController>().dogSound = &Sound(root, "DogSound", "forest_dog");
}

/// The giant's legs stand 1.1 apart; each reaches 9 units up, past the top of the view.
void BuildGiant(GameObject& root) {
  OnLayer(root, "Hazard");
  auto& giant = root.AddComponent<GiantController>();
  auto leg = [&](const char* name, float x, const char* side) -> GameObject& {
    GameObject& l = Child(root, name, {x, 0});
    Sprite(Child(l, "Leg", {0, 4.5f}), kArt + "giant_leg_" + side + ".svg", "Default", 3);
    GameObject& shock = Child(l, "Shock", {0.05f, 0.3f});
    OnLayer(shock, "Hazard");
    Sprite(shock, kArt + "giant_shock.svg", "Foreground", 2);
    AddBody(shock, BodyType::Kinematic, 0);
    AddBox(shock, {1.6f, 0.6f}, {0, 0}, true);
    shock.SetActive(false);
    return l;
  };
  GameObject& left = leg("LeftLeg", -0.55f, "left");
  GameObject& right = leg("RightLeg", 0.55f, "right");
  giant.leftLeg = &left;
  giant.rightLeg = &right;
  giant.leftShock = left.GetChild(1);
  giant.rightShock = right.GetChild(1);
  giant.whatIsCollider = Mask(root.engine(), {"Player"});
  giant.giantSound = &Sound(root, "GiantSound", "giant_step");
  root.AddComponent<Animator>().controller = kControllers + "giant.json";
}

/// The sun hangs this far above the ground line; its lights stand on it.
constexpr float kSunHeight = 6.2f;
void BuildSunLights(GameObject& root) {
  Sprite(root, kArt + "sun.svg", "Background", 20);
  auto& sun = root.AddComponent<SunLightsController>();
  // One blinder for the three lights: a second light cannot restart it.
  GameObject& blinder = Child(root, "Blinder");
  Sprite(blinder, kArt + "blinder.svg", "Foreground", 40);
  blinder.AddComponent<SimpleAnimation>().clip = kClips + "blinder.json";
  blinder.AddComponent<BlinderController>();
  blinder.SetActive(false);
  GameObject* lights[3];
  for (int i = 0; i < 3; ++i) {
    GameObject& l = Child(root, "Light" + std::to_string(i + 1), {0, -kSunHeight});
    OnLayer(l, "Hazard");
    Sprite(l, kArt + "light_0.svg", "Default", 4);
    AddBody(l, BodyType::Kinematic, 0);
    AddBox(l, {0.9f, 1.4f}, {0, 0.7f}, true);
    // Each light keeps its own blink, so the three do not jump in step.
    auto& anim = l.AddComponent<SimpleAnimation>();
    anim.clip = kClips + "light_" + std::to_string(i + 1) + ".json";
    auto& light = l.AddComponent<LightController>();
    light.blindSound = &Sound(l, "BlindSound", "blind");
    light.blinder = &blinder;
    l.SetActive(false);
    lights[i] = &l;
  }
  sun.light1 = lights[0];
  sun.light2 = lights[1];
  sun.light3 = lights[2];
}

}  // namespace

void RegisterGroundCreaturePrefabs(Registry& r) {
  r.AddPrefab("Kid", BuildKid);
  r.AddPrefab("Monkey", BuildMonkey);
  r.AddPrefab("SexyGirl", [](GameObject& o) { BuildGirl<SexyGirlController>(o, "girl"); });
  r.AddPrefab("ForestSexyGirl", [](GameObject& o) {
    auto& girl = BuildGirl<ForestSexyGirlController>(o, "forest_girl");
    girl.kissHeart2 = &Heart(o, "KissHeart2", kMouth);
    girl.kissHeart3 = &Heart(o, "KissHeart3", kMouth);
    girl.kissHeart4 = &Heart(o, "KissHeart4", kMouth);
  });
  r.AddPrefab("ForestDog", BuildForestDog);
  r.AddPrefab("Giant", BuildGiant);
  r.AddPrefab("SunLights", BuildSunLights);
}

}  // namespace wl::content::prefabs
