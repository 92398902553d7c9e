// The five playable characters. Each is complete on its own: body, collider,
// sprite and animator, its controller, the three cameras as its first three
// children (main, buildings, clouds), the point at its feet and the puff.
// The scene adds what lies outside it: the plane, the control panel, sounds.
// Its controller, and the values that controller is created with, are the
// character's row in the tuning file.

#include "content/Registry.h"
#include "content/Tuning.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Prefabs.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/ContentError.h"
#include "engine/WorldText.h"
#include "game/plane/PlaneMarker.h"
#include "game/player/AirController.h"
#include "game/player/CameraFollow.h"
#include "game/player/NurseAirController.h"
#include "game/player/PlayerApeManController.h"
#include "game/player/PlayerColoredEggController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWhiteNurseController.h"
#include "game/player/PlayerYellowHatBoyController.h"

namespace wl::content::prefabs {

namespace {

struct CharacterKind {
  const char* prefab;  ///< also the stored name the chooser matches, and its name in the tuning
  const char* art;     ///< folder under art/player/
  bool nurseAir = false;
};

struct Controller {
  const char* type;
  PlayerController& (*add)(GameObject&);
};
template <class T> PlayerController& Add(GameObject& o) { return o.AddComponent<T>(); }
const Controller kControllers[] = {
    {"PlayerController", Add<PlayerController>},
    {"PlayerApeManController", Add<PlayerApeManController>},
    {"PlayerYellowHatBoyController", Add<PlayerYellowHatBoyController>},
    {"PlayerWhiteNurseController", Add<PlayerWhiteNurseController>},
    {"PlayerColoredEggController", Add<PlayerColoredEggController>},
};

PlayerController& AddController(GameObject& root, const Tuning& tuning, const char* prefab) {
  const Tuning::Character* who = tuning.FindCharacter(prefab);
  if (!who) throw ContentError(kTuningFile, "characters.table", std::string("no character \"") + prefab + "\"");
  for (const Controller& c : kControllers) {
    if (who->component != c.type) continue;
    PlayerController& pc = c.add(root);
    tuning.Give(pc, *who);
    return pc;
  }
  throw ContentError(kTuningFile, "characters.table \"" + who->name + "\".component",
                     "no character controller \"" + who->component + "\"");
}

void AddCameras(GameObject& root, const Tuning& tuning) {
  Engine& e = root.engine();
  const float size = tuning.camera.size;
  // The main camera sits ahead of the character and above it, so the course
  // ahead and the plane above stay in view; the ground line is near the bottom.
  // ("Level2" lowers it on its first step; its scene makes up for that.)
  GameObject& main = Child(root, "MainCamera", {tuning.camera.ahead, tuning.camera.above});
  auto& mc = main.AddComponent<Camera>();
  mc.orthographicSize = size;
  mc.clearMode = Camera::ClearMode::None;
  mc.cullingMask = Mask(e, {"Default", "TransparentFX", "Ground", "Player", "Plane", "Air", "Hazard", "Pickup",
                            "RoadBlock", "Trigger"});
  mc.depth = 2;
  // Its height follows the ground the character stands on, not every jump.
  main.AddComponent<CameraFollow>();
  // A plane out of view is pointed to from the edge of the screen, over the course.
  GameObject& marker = Child(main, "EdgeMarker");
  Sprite(marker, "plane/edge_marker.svg", "Foreground", 900);
  marker.AddComponent<PlaneMarker>();
  GameObject& distance = Child(marker, "EdgeMarkerDistance", {0, -0.62f});
  auto& text = distance.AddComponent<WorldText>();
  text.fontSize = 0.36f;
  text.bold = true;
  text.color = Color{0x5a / 255.f, 0x3d / 255.f, 0x31 / 255.f, 1};
  text.size = {1.4f, 0.5f};
  text.wrap = false;
  text.sortingLayer = "Foreground";
  text.sortingOrder = 901;

  // The two background cameras are placed by the parallax every step.
  GameObject& buildings = Child(root, "BuildingsCamera");
  auto& bc = buildings.AddComponent<Camera>();
  bc.orthographicSize = size;
  bc.clearMode = Camera::ClearMode::None;
  bc.cullingMask = Mask(e, {"Buildings"});
  bc.depth = 1;

  GameObject& clouds = Child(root, "CloudsCamera");
  auto& cc = clouds.AddComponent<Camera>();
  cc.orthographicSize = size;
  cc.clearMode = Camera::ClearMode::Solid;
  cc.backgroundColor = Color{0x8f / 255.f, 0xd3 / 255.f, 0xf4 / 255.f, 1};
  cc.cullingMask = Mask(e, {"Clouds", "Background"});
  cc.depth = 0;
}

void BuildCharacter(GameObject& root, const CharacterKind& kind) {
  Engine& e = root.engine();
  const Tuning& tuning = GetTuning(e);
  const float feetBelow = tuning.feetBelow;
  const std::string art = std::string("player/") + kind.art + "/";
  root.SetTag("Player");
  OnLayer(root, "Player");

  AddCameras(root, tuning);
  GameObject& feet = Child(root, "GroundCheck", {0, -feetBelow});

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

  auto& body = AddBody(root, BodyType::Dynamic, tuning.creation.gravityScale, 1);
  body.SetFreezeRotation(true);
  // Feet at feetBelow, where the art's feet are; no friction, so the
  // character never sticks to the side of a pit or a block.
  AddBox(root, {0.6f, feetBelow + 0.55f}, {0, (0.55f - feetBelow) / 2});
  Sprite(root, art + "idle_0.svg", "Default", 10);
  auto& animator = root.AddComponent<Animator>();
  animator.controller = std::string("anim/controllers/player_") + kind.art + ".json";

  PlayerController& pc = AddController(root, tuning, kind.prefab);
  pc.groundCheck = &feet;
  pc.whatIsGround = Mask(e, {"Ground", "RoadBlock"});
  pc.air = &air;
}

const CharacterKind kKinds[] = {
    {"GreenHatBoy", "greenhatboy"}, {"ApeMan", "apeman"},
    {"YellowHatBoy", "yellowhatboy"}, {"WhiteNurse", "whitenurse", true},
    {"ColoredEgg", "coloredegg"},
};

}  // namespace

void RegisterCharacterPrefabs(Registry& r) {
  for (const CharacterKind& k : kKinds)
    r.AddPrefab(k.prefab, [&k](GameObject& root) { BuildCharacter(root, k); });
}

}  // namespace wl::content::prefabs
