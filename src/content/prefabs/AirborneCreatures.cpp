// The airborne creatures: the UFO with its beam, the witch, the fly-mouse, the
// hand with its bombs and the apple tree. Each brings its own sound sources
// (on an object that outlives whatever removes itself), so a level only
// places them; the fly-mouse needs its "plane" and the witch her
// "gemInGameController" from the scene.
//
// The UFO and the fly-mouse are built inside a group object at the placed
// spot: the UFO's beam moves on its own, the fly-mouse's flight is keyed
// relative to the group, and their sounds stay when they leave.
#include <string>

#include "content/Registry.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Prefabs.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "game/hazards/airborne/AppleController.h"
#include "game/hazards/airborne/ApplesController.h"
#include "game/hazards/airborne/FlyMouseController.h"
#include "game/hazards/airborne/HandBombController.h"
#include "game/hazards/airborne/HandController.h"
#include "game/hazards/airborne/UFOController.h"
#include "game/hazards/airborne/WitcherController.h"

namespace wl::content::prefabs {

namespace {

const std::string kArt = "airborne_creatures/";
const std::string kAnim = "anim/controllers/airborne_creatures/";

AudioSource& Sound(GameObject& parent, const std::string& name, const std::string& clip) {
  auto& s = Child(parent, name).AddComponent<AudioSource>();
  s.clip = clip;
  return s;
}

// ---- The UFO -------------------------------------------------------------------------

/// Beam geometry: the collider reaches 0.8 below the beam's origin (where the
/// character is held), so a beam cut off half a unit above the ground line
/// has already met a standing character's head.
constexpr Vec2 kBeamBox{0.6f, 1.4f};
constexpr Vec2 kBeamBoxOffset{0, -0.1f};

void BuildUFO(GameObject& group) {
  Engine& e = group.engine();
  AudioSource& hum = Sound(group, "UFOSound", "ufo");

  GameObject& beam = Child(group, "Laser");
  OnLayer(beam, "Hazard");
  AddBody(beam, BodyType::Kinematic, 0);
  AddBox(beam, kBeamBox, kBeamBoxOffset, true);
  Sprite(beam, kArt + "ufo_beam_0.svg", "Default", 11);
  beam.AddComponent<SimpleAnimation>().clip = "anim/clips/airborne_creatures/ufo_beam.json";

  GameObject& ufo = Child(group, "UFO");
  OnLayer(ufo, "Hazard");
  GameObject& saucer = Child(ufo, "Saucer");
  Sprite(saucer, kArt + "ufo_0.svg", "Default", 12);
  GameObject& marker = Child(ufo, "Marker");
  Sprite(marker, kArt + "ufo_marker.svg", "Foreground", 8);
  marker.AddComponent<SimpleAnimation>().clip = "anim/clips/airborne_creatures/ufo_marker.json";
  auto& animator = ufo.AddComponent<Animator>();
  animator.controller = kAnim + "ufo.json";
  auto& c = ufo.AddComponent<UFOController>();
  c.ufoSound = &hum;
  c.laser = &beam;
  c.marker = &marker;
  c.whatIsPlayer = Mask(e, {"Player"});
}

// ---- The witch --------------------------------------------------------------------------

void BuildWitch(GameObject& root) {
  OnLayer(root, "Hazard");
  AddBody(root, BodyType::Kinematic, 0);
  // Solid: the character runs into her (and can jump over her broom).
  AddBox(root, {1.2f, 0.75f}, {0, -0.05f});
  GameObject& figure = Child(root, "Figure");
  Sprite(figure, kArt + "witch_0.svg", "Default", 9);
  root.AddComponent<Animator>().controller = kAnim + "witch.json";
  auto& c = root.AddComponent<WitcherController>();
  c.witcherSound = &Sound(root, "WitchSound", "witch");
}

// ---- The fly-mouse ---------------------------------------------------------------------

void BuildFlyMouse(GameObject& group) {
  AudioSource& squeak = Sound(group, "FlyMouseSound", "flymouse");
  GameObject& mouse = Child(group, "FlyMouse");
  OnLayer(mouse, "Hazard");
  AddBody(mouse, BodyType::Kinematic, 0);
  AddBox(mouse, {1.3f, 0.8f}, {0, 0.1f}, true);
  // Drawn above its origin, so a plane held there hangs in its claws, and
  // behind the plane.
  Sprite(Child(mouse, "Figure", {0.1f, 0.42f}), kArt + "flymouse_0.svg", "Foreground", 4);
  auto& animator = mouse.AddComponent<Animator>();
  animator.controller = kAnim + "flymouse.json";
  animator.SetEnabled(false);  // until it wakes
  mouse.AddComponent<FlyMouseController>().flyMouseSound = &squeak;
}

// ---- The hand and its bombs --------------------------------------------------------------

constexpr int kHandBombs = 3;
/// Where the bombs leave the hand, from the hand's origin.
constexpr Vec2 kPalm{0.07f, -0.52f};

void BuildHand(GameObject& root) {
  Engine& e = root.engine();
  OnLayer(root, "Hazard");
  GameObject& figure = Child(root, "Figure");
  Sprite(figure, kArt + "hand_0.svg", "Default", 9);
  AudioSource& boom = Sound(root, "ExplosionSound", "explode");

  GameObject& bombs = Child(root, "HandBombs", kPalm);
  for (int i = 0; i < kHandBombs; ++i) {
    GameObject& bomb = Child(bombs, "Bomb" + std::to_string(i));
    // They pass through the character and the plane and lie on the ground.
    OnLayer(bomb, "Pickup");
    auto& body = AddBody(bomb, BodyType::Dynamic, 1, 1);
    body.SetLinearDrag(0.2f);
    body.SetAngularDrag(3);
    auto& shape = bomb.AddComponent<CircleCollider>();
    shape.SetRadius(0.22f);
    shape.SetFriction(0.8f);
    shape.SetBounciness(0.2f);
    Sprite(bomb, kArt + "bomb_0.svg", "Default", 11);
    bomb.AddComponent<Animator>().controller = kAnim + "bomb.json";

    GameObject& blast = Child(bomb, "Explosion");
    OnLayer(blast, "Hazard");
    auto& area = blast.AddComponent<CircleCollider>();
    area.SetRadius(1.0f);
    area.SetIsTrigger(true);
    Sprite(blast, kArt + "explosion_0.svg", "Foreground", 9);
    blast.SetActive(false);

    auto& c = bomb.AddComponent<HandBombController>();
    c.explosion = &blast;
    c.whatIsPlayer = Mask(e, {"Player"});
    c.explosionSound = &boom;
    bomb.SetActive(false);
  }

  root.AddComponent<Animator>().controller = kAnim + "hand.json";
  root.AddComponent<HandController>().handBombs = &bombs;
}

// ---- The apple tree ------------------------------------------------------------------------

/// The apples hang this high above the tree's foot, which the level puts on the ground.
constexpr float kAppleHeight = 3.9f;
constexpr float kAppleXs[] = {-1.0f, -0.3f, 0.45f, 1.1f};

void BuildAppleTree(GameObject& root) {
  GameObject& tree = Child(root, "Tree", {0, 2.3f});
  Sprite(tree, kArt + "apple_tree.svg", "Default", 3);
  AudioSource& plop = Sound(root, "AppleSound", "apple");
  int i = 0;
  for (float x : kAppleXs) {
    // The branch holds the spot; the apple's fall is keyed from it.
    GameObject& branch = Child(root, "Branch" + std::to_string(i), {x, kAppleHeight + 0.12f * (i % 2)});
    GameObject& apple = Child(branch, "Apple");
    OnLayer(apple, "Hazard");
    AddBody(apple, BodyType::Kinematic, 0);
    auto& shape = apple.AddComponent<CircleCollider>();
    shape.SetRadius(0.25f);
    shape.SetIsTrigger(true);
    Sprite(apple, kArt + "apple.svg", "Default", 9);
    auto& animator = apple.AddComponent<Animator>();
    animator.controller = kAnim + "apple.json";
    animator.SetEnabled(false);  // until its first drop
    apple.AddComponent<AppleController>().appleSound = &plop;
    ++i;
  }
  root.AddComponent<ApplesController>();
}

}  // namespace

void RegisterAirborneCreaturePrefabs(Registry& r) {
  r.AddPrefab("UFO", BuildUFO);
  r.AddPrefab("Witch", BuildWitch);
  r.AddPrefab("FlyMouse", BuildFlyMouse);
  r.AddPrefab("Hand", BuildHand);
  r.AddPrefab("AppleTree", BuildAppleTree);
}

}  // namespace wl::content::prefabs
