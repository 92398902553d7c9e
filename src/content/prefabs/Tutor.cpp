// The tutorial's own actors: a character, a plane, coins and the two lines of
// the walk. They look like the level's but carry the tutorial's simpler
// controllers, and one camera shows the whole small course.
#include "content/Registry.h"
#include "content/Tuning.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Prefabs.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "game/tutorial/FinishLineController.h"
#include "game/tutorial/StartLineController.h"
#include "game/tutorial/TutorAirController.h"
#include "game/tutorial/TutorCoinController.h"
#include "game/tutorial/TutorPlaneController.h"
#include "game/tutorial/TutorPlayerController.h"

namespace wl::content::prefabs {

namespace {

void BuildTutorPlayer(GameObject& root) {
  Engine& e = root.engine();
  const float feetBelow = GetTuning(e).feetBelow;
  root.SetTag("Player");
  OnLayer(root, "Player");
  GameObject& feet = Child(root, "GroundCheck", {0, -feetBelow});
  GameObject& air = Child(root, "Air", {1.15f, 0.3f});
  OnLayer(air, "Air");
  Sprite(air, "air/air_0.svg", "Default", 9);
  air.AddComponent<SimpleAnimation>().clip = "anim/clips/air/air.json";
  auto& capsule = air.AddComponent<CapsuleCollider>();
  capsule.SetSize({1.2f, 0.7f});
  capsule.SetDirection(CapsuleDirection::Horizontal);
  capsule.SetIsTrigger(true);
  air.AddComponent<TutorAirController>();

  auto& body = AddBody(root, BodyType::Dynamic, 4, 1);
  body.SetFreezeRotation(true);
  AddBox(root, {0.6f, feetBelow + 0.55f}, {0, (0.55f - feetBelow) / 2});
  Sprite(root, "player/greenhatboy/idle_0.svg", "Default", 10);
  // It plays the level character's clips; the reactions it never has end
  // nothing here, so their events are declared as ignored.
  auto& animator = root.AddComponent<Animator>();
  animator.controller = "anim/controllers/player_greenhatboy.json";
  animator.ignoredEvents = {"DoNotLove", "DoNotEatShit", "StandUp"};

  auto& pc = root.AddComponent<TutorPlayerController>();
  pc.groundCheck = &feet;
  pc.whatIsGround = Mask(e, {"Ground"});
  pc.air = &air;
}

void BuildTutorPlane(GameObject& root) {
  Engine& e = root.engine();
  root.SetTag("Plane");
  OnLayer(root, "Plane");
  const Tuning::Plane& tuned = GetTuning(e).plane;
  auto& body = AddBody(root, BodyType::Dynamic, TutorPlaneController::kGravityScale, tuned.mass);
  body.SetLinearDrag(tuned.drag);
  body.SetFreezeRotation(true);
  AddBox(root, {0.7f, 0.14f}, {0, -0.03f});
  Sprite(root, "plane/plane.svg", "Foreground", 5);
  GameObject& check = Child(root, "GroundCheck", {0, -0.1f});
  auto& pc = root.AddComponent<TutorPlaneController>();
  pc.groundCheck = &check;
  pc.whatIsGround = Mask(e, {"Ground"});
}

void BuildTutorCoin(GameObject& root) {
  // On the trigger layer, which meets both the character and the plane.
  OnLayer(root, "Trigger");
  Sprite(root, "tutor/coin.svg", "Default", 6);
  root.AddComponent<CircleCollider>().SetIsTrigger(true);
  root.GetComponent<CircleCollider>()->SetRadius(0.25f);
  root.AddComponent<TutorCoinController>();
}

/// A post standing on the ground with a tall trigger, so the character meets
/// it whether it walks or jumps past.
BoxCollider& BuildLine(GameObject& root, const char* art) {
  OnLayer(root, "Trigger");
  Sprite(root, art, "Default", 3);
  AddBody(root, BodyType::Static, 0);
  return AddBox(root, {0.4f, 6}, {0, 1.5f}, true);
}

}  // namespace

void RegisterTutorPrefabs(Registry& r) {
  r.AddPrefab("TutorPlayer", BuildTutorPlayer);
  r.AddPrefab("TutorPlane", BuildTutorPlane);
  r.AddPrefab("TutorCoin", BuildTutorCoin);
  r.AddPrefab("TutorFinishLine", [](GameObject& o) {
    BuildLine(o, "tutor/finish_line.svg");
    o.AddComponent<FinishLineController>();
  });
  r.AddPrefab("TutorStartLine", [](GameObject& o) {
    // Off until the finish line arms it: only there and back counts.
    BuildLine(o, "tutor/start_line.svg").SetEnabled(false);
    o.AddComponent<StartLineController>();
  });
}

}  // namespace wl::content::prefabs
