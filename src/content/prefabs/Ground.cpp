// The ground hazards. Every one stands with its origin on the ground line
// (a placement's height 0), and its art is drawn with the canvas centre on
// that line (the tyre, which rolls, is centred on its hub and hangs from its
// rope 1.8 above it). Each brings its own sound sources as children, so a
// level only places it (the tyre is told which object is the plane).
// Contacts: the stick, rough ground, gas, sword, dog, hedgehog and sandworm
// are triggers; the cactus, spring and road block are solid; the little car
// and the tyre find the character with probes of their own.
#include <string>

#include "content/Registry.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Prefabs.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "game/hazards/ground/BallplayerController.h"
#include "game/hazards/ground/CactiController.h"
#include "game/hazards/ground/DogController.h"
#include "game/hazards/ground/GasController.h"
#include "game/hazards/ground/HedgehogController.h"
#include "game/hazards/ground/LittleCarController.h"
#include "game/hazards/ground/MashroomController.h"
#include "game/hazards/ground/RoadBlockTrapController.h"
#include "game/hazards/ground/RoughController.h"
#include "game/hazards/ground/SandwormController.h"
#include "game/hazards/ground/SpringController.h"
#include "game/hazards/ground/StickController.h"
#include "game/hazards/ground/SwordController.h"
#include "game/hazards/ground/TyreController.h"

namespace wl::content::prefabs {

namespace {

const std::string kArt = "ground_hazards/";
const std::string kControllers = "anim/controllers/ground_hazards/";

/// A sound source of its own, as a child named after what it plays.
AudioSource& SoundChild(GameObject& root, const std::string& name, const std::string& clip) {
  auto& s = Child(root, name).AddComponent<AudioSource>();
  s.clip = clip;
  return s;
}

Animator& Animate(GameObject& o, const std::string& controller) {
  auto& a = o.AddComponent<Animator>();
  a.controller = kControllers + controller + ".json";
  return a;
}

void BuildStick(GameObject& root) {
  OnLayer(root, "Hazard");
  Sprite(root, kArt + "stick.svg", "Default", 6);
  // Low across the path: walking feet catch it, a jump clears it.
  AddBox(root, {0.8f, 0.25f}, {0, 0.12f}, true);
  auto& stick = root.AddComponent<StickController>();
  stick.tripSound = &SoundChild(root, "TripSound", "trip");
}

void BuildRough(GameObject& root) {
  OnLayer(root, "Hazard");
  // In front of the grass, behind the character's feet.
  Sprite(root, kArt + "rough.svg", "Default", 3);
  AddBox(root, {3, 0.6f}, {0, 0.3f}, true);
  root.AddComponent<RoughController>();
}

void BuildMashroom(GameObject& root) {
  OnLayer(root, "Hazard");
  Sprite(root, kArt + "mashroom_0.svg", "Default", 5);
  // The cloud the mushroom's animation puffs out and takes back in.
  GameObject& gas = Child(root, "Gas", {0, 0.6f});
  OnLayer(gas, "Hazard");
  // Behind the character, whose soiled look must show through.
  Sprite(gas, kArt + "gas_0.svg", "Default", 9);
  AddBox(gas, {2.2f, 1.1f}, {}, true);
  gas.AddComponent<GasController>();
  gas.SetActive(false);
  Animate(root, "mashroom");
  auto& m = root.AddComponent<MashroomController>();
  m.gasSound = &SoundChild(root, "GasSound", "gas");
}

void BuildSword(GameObject& root) {
  // The slot stays; the blade (the sword proper) rises out of it and sinks
  // back behind the ground, and its trigger goes with it.
  Sprite(root, kArt + "sword_slot.svg", "Default", 4);
  GameObject& blade = Child(root, "Sword", {0, -0.35f});
  OnLayer(blade, "Hazard");
  AddBody(blade, BodyType::Kinematic, 0);
  Sprite(blade, kArt + "sword_blade.svg", "Default", -1);
  AddBox(blade, {0.3f, 0.9f}, {0, -0.2f}, true);
  Animate(blade, "sword");
  auto& sword = blade.AddComponent<SwordController>();
  sword.swordSound = &SoundChild(root, "SwordSound", "sword");
}

void BuildDog(GameObject& root) {
  OnLayer(root, "Hazard");
  Sprite(root, kArt + "dog_sleep.svg", "Default", 6);
  AddBox(root, {0.9f, 0.5f}, {0, 0.25f}, true);
  Animate(root, "dog");
  auto& dog = root.AddComponent<DogController>();
  dog.dogSound = &SoundChild(root, "DogSound", "dog_bark");
}

void BuildRoadBlock(GameObject& root) {
  // A barrier on wheels: the character can push it along or stand on it, and
  // the plane coming down on it has come down.
  root.SetTag("RoadBlock");
  OnLayer(root, "RoadBlock");
  auto& body = AddBody(root, BodyType::Dynamic, 1, 2);
  body.SetFreezeRotation(true);
  AddBox(root, {1.1f, 0.9f}, {0, 0.45f}, false, 0.2f);
  Sprite(root, kArt + "roadblock.svg", "Default", 6);
  // What a coin bomb meets: it goes off harmlessly on the barrier.
  GameObject& trap = Child(root, "Trap");
  trap.SetTag("RoadBlockTrap");
  OnLayer(trap, "RoadBlock");
  AddBox(trap, {1.2f, 1.0f}, {0, 0.45f}, true);
  root.AddComponent<RoadBlockTrapController>();
}

void BuildBallplayer(GameObject& root) {
  Sprite(root, kArt + "ballplayer_0.svg", "Default", 5);
  GameObject& ball = Child(root, "Ball", {0.45f, 0.5f});
  Sprite(ball, kArt + "ball.svg", "Default", 6);
  Animate(root, "ballplayer");
  auto& b = root.AddComponent<BallplayerController>();
  b.waveSound = &SoundChild(root, "WaveSound", "ball_wave");
}

void BuildSpring(GameObject& root) {
  OnLayer(root, "Hazard");
  AddBody(root, BodyType::Static, 0);
  // A round pad: a character landing on it meets it at one point, so one
  // landing is one push (a flat box would meet the character's flat soles at two).
  auto& pad = root.AddComponent<CircleCollider>();
  pad.SetRadius(0.3f);
  pad.SetOffset({0, 0.3f});
  Sprite(root, kArt + "spring.svg", "Default", 6);
  auto& s = root.AddComponent<SpringController>();
  s.spring = kArt + "spring.svg";
  s.upspring = kArt + "upspring.svg";
  s.upspringSound = &SoundChild(root, "UpspringSound", "spring");
}

void BuildHedgehog(GameObject& root) {
  OnLayer(root, "Hazard");
  Sprite(root, kArt + "hedgehog.svg", "Default", 6);
  AddBox(root, {0.7f, 0.45f}, {0, 0.22f}, true);
  root.AddComponent<HedgehogController>();
}

void BuildCacti(GameObject& root) {
  OnLayer(root, "Hazard");
  AddBody(root, BodyType::Static, 0);
  AddBox(root, {0.5f, 1.1f}, {0, 0.55f});
  Sprite(root, kArt + "cacti.svg", "Default", 6);
  root.AddComponent<CactiController>();
}

void BuildSandworm(GameObject& root) {
  OnLayer(root, "Hazard");
  Sprite(root, kArt + "sandworm_sleep.svg", "Default", 6);
  // The mound throws, whether the worm is up or not.
  AddBox(root, {1.0f, 0.5f}, {0, 0.25f}, true);
  // Switched off until the worm first wakes.
  Animate(root, "sandworm").SetEnabled(false);
  auto& w = root.AddComponent<SandwormController>();
  w.sandwormSound = &SoundChild(root, "SandwormSound", "sandworm");
}

void BuildLittleCar(GameObject& root) {
  OnLayer(root, "Hazard");
  // It drives at its own height: no gravity, no colliders; its bumper probe finds the character.
  AddBody(root, BodyType::Kinematic, 0);
  Sprite(root, kArt + "little_car.svg", "Default", 6);
  Child(root, "ColliderCheck", {-0.72f, 0.3f});
  GameObject& shock = Child(root, "Shock", {-0.8f, 0.45f});
  Sprite(shock, kArt + "little_car_shock.svg", "Foreground", 15);
  shock.SetActive(false);
  auto& car = root.AddComponent<LittleCarController>();
  car.colliderCheck = root.Find("ColliderCheck");
  car.whatIsCollider = Mask(root.engine(), {"Player"});
  car.shock = &shock;
  // Not looping: the car plays it again each time it ends, while it still comes on.
  car.littleCarSound = &SoundChild(root, "EngineSound", "car_engine");
  car.collideSound = &SoundChild(root, "CrashSound", "crash");
}

void BuildTyre(GameObject& root) {
  // The rope stays where it hangs from above the view; the tyre drops off it.
  Sprite(root, kArt + "tyre_rope.svg", "Default", 5);
  GameObject& tyre = Child(root, "Tyre", {0, 1.8f});
  OnLayer(tyre, "Hazard");
  auto& body = AddBody(tyre, BodyType::Dynamic, 1, 1);
  body.SetAngularDrag(0.5f);
  auto& rim = tyre.AddComponent<CircleCollider>();
  rim.SetRadius(0.42f);
  rim.SetFriction(0.8f);
  Sprite(tyre, kArt + "tyre.svg", "Default", 6);
  Child(tyre, "ColliderCheck");
  auto& t = tyre.AddComponent<TyreController>();
  t.colliderCheck = tyre.Find("ColliderCheck");
  t.whatIsCollider = Mask(root.engine(), {"Player"});
  t.whatIsCollider2 = Mask(root.engine(), {"Plane"});
  t.whatIsGround = Mask(root.engine(), {"Ground", "RoadBlock"});
  t.tyreSound = &SoundChild(tyre, "TyreSound", "tyre");
}

}  // namespace

void RegisterGroundPrefabs(Registry& r) {
  r.AddPrefab("Stick", BuildStick);
  r.AddPrefab("Rough", BuildRough);
  r.AddPrefab("Mashroom", BuildMashroom);
  r.AddPrefab("Sword", BuildSword);
  r.AddPrefab("Dog", BuildDog);
  r.AddPrefab("RoadBlock", BuildRoadBlock);
  r.AddPrefab("Ballplayer", BuildBallplayer);
  r.AddPrefab("Spring", BuildSpring);
  r.AddPrefab("Hedgehog", BuildHedgehog);
  r.AddPrefab("Cacti", BuildCacti);
  r.AddPrefab("Sandworm", BuildSandworm);
  r.AddPrefab("LittleCar", BuildLittleCar);
  r.AddPrefab("Tyre", BuildTyre);
}

}  // namespace wl::content::prefabs
