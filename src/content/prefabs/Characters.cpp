// The five playable characters. Each is complete on its own: body, collider,
// sprite and animator, its controller, the three cameras as its first three
// children (main, buildings, clouds), the point at its feet and the puff.
// The scene adds what lies outside it: the plane, the control panel, sounds.
#include <functional>

#include "content/Registry.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Prefabs.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "game/player/AirController.h"
#include "game/player/NurseAirController.h"
#include "game/player/PlayerApeManController.h"
#include "game/player/PlayerColoredEggController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWhiteNurseController.h"
#include "game/player/PlayerYellowHatBoyController.h"

namespace wl::content::prefabs {

namespace {

struct CharacterKind {
  const char* prefab;  ///< also the stored name the chooser matches
  const char* art;     ///< folder under art/player/ and the controller's suffix
  std::function<PlayerController&(GameObject&)> addController;
  bool nurseAir = false;
};

template <class T> std::function<PlayerController&(GameObject&)> Add() {
  return [](GameObject& o) -> PlayerController& { return o.AddComponent<T>(); };
}

void AddCameras(GameObject& root) {
  Engine& e = root.engine();
  // The main camera sits ahead of the character and above it, so the course
  // ahead and the plane above stay in view; the ground line is near the bottom.
  GameObject& main = Child(root, "MainCamera", {kCameraAhead, kCameraAbove1});
  auto& mc = main.AddComponent<Camera>();
  mc.orthographicSize = kCameraSize;
  mc.clearMode = Camera::ClearMode::None;
  mc.cullingMask = Mask(e, {"Default", "TransparentFX", "Ground", "Player", "Plane", "Air", "Hazard", "Pickup",
                            "RoadBlock", "Trigger"});
  mc.depth = 2;

  // The two background cameras are placed by the parallax every step.
  GameObject& buildings = Child(root, "BuildingsCamera");
  auto& bc = buildings.AddComponent<Camera>();
  bc.orthographicSize = kCameraSize;
  bc.clearMode = Camera::ClearMode::None;
  bc.cullingMask = Mask(e, {"Buildings"});
  bc.depth = 1;

  GameObject& clouds = Child(root, "CloudsCamera");
  auto& cc = clouds.AddComponent<Camera>();
  cc.orthographicSize = kCameraSize;
  cc.clearMode = Camera::ClearMode::Solid;
  cc.backgroundColor = Color{0x8f / 255.f, 0xd3 / 255.f, 0xf4 / 255.f, 1};
  cc.cullingMask = Mask(e, {"Clouds", "Background"});
  cc.depth = 0;
}

void BuildCharacter(GameObject& root, const CharacterKind& kind) {
  Engine& e = root.engine();
  const std::string art = std::string("player/") + kind.art + "/";
  root.SetTag("Player");
  OnLayer(root, "Player");

  AddCameras(root);
  GameObject& feet = Child(root, "GroundCheck", {0, -kFeetBelow});

  // The puff comes out at mouth height, a little ahead; it grows about its
  // centre with the charge, so a full puff also reaches over the head.
  GameObject& air = Child(root, "Air", {1.15f, 0.3f});
  OnLayer(air, "Air");
  // Behind the character, so its face shows through a big puff.
  Sprite(air, "air/air_0.svg", "Default", 9);
  auto& puffAnim = air.AddComponent<SimpleAnimation>();
  puffAnim.clip = "anim/clips/air/air.json";
  auto& capsule = air.AddComponent<CapsuleCollider>();
  capsule.SetSize({1.2f, 0.7f});
  capsule.SetDirection(CapsuleDirection::Horizontal);
  capsule.SetIsTrigger(true);
  if (kind.nurseAir) {
    air.AddComponent<NurseAirController>();
    // The nurse's puff does not hide itself before the first step.
    air.SetActive(false);
  } else {
    air.AddComponent<AirController>();
  }

  auto& body = AddBody(root, BodyType::Dynamic, 4, 1);
  body.SetFreezeRotation(true);
  // Feet at kFeetBelow, where the art's feet are; no friction, so the
  // character never sticks to the side of a pit or a block.
  AddBox(root, {0.6f, kFeetBelow + 0.55f}, {0, (0.55f - kFeetBelow) / 2});
  Sprite(root, art + "idle_0.svg", "Default", 10);
  auto& animator = root.AddComponent<Animator>();
  animator.controller = std::string("anim/controllers/player_") + kind.art + ".json";

  PlayerController& pc = kind.addController(root);
  pc.groundCheck = &feet;
  pc.whatIsGround = Mask(e, {"Ground", "RoadBlock"});
  pc.air = &air;
}

const CharacterKind kKinds[] = {
    {"GreenHatBoy", "greenhatboy", Add<PlayerController>()},
    {"ApeMan", "apeman", Add<PlayerApeManController>()},
    {"YellowHatBoy", "yellowhatboy", Add<PlayerYellowHatBoyController>()},
    {"WhiteNurse", "whitenurse", Add<PlayerWhiteNurseController>(), true},
    {"ColoredEgg", "coloredegg", Add<PlayerColoredEggController>()},
};

}  // namespace

void RegisterCharacterPrefabs(Registry& r) {
  for (const CharacterKind& k : kKinds)
    r.AddPrefab(k.prefab, [&k](GameObject& root) { BuildCharacter(root, k); });
}

}  // namespace wl::content::prefabs
