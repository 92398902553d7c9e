// The cats along the course: the plain cat, the evil cat and the fly (the
// cat that keeps its height while it follows). Each has a kinematic body, so
// it stays at the height it is placed at and moves only as its controller
// says, one trigger box for the character to touch, its speech bubble with the
// cry written in it and the glow of its mercy rise.
#include <string>

#include "content/Registry.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Prefabs.h"
#include "engine/Animation.h"
#include "engine/WorldText.h"
#include "game/hazards/airborne/CatsController.h"
#include "game/hazards/airborne/FlysController.h"

namespace wl::content::prefabs {

namespace {

template <class Controller>
void BuildCat(GameObject& root, const std::string& kind) {
  OnLayer(root, "Hazard");
  AddBody(root, BodyType::Kinematic, 0);
  AddBox(root, {0.8f, 0.7f}, {0, -0.02f}, true);
  // The art faces right; a waiting cat looks back along the course, towards
  // the character it will walk to. Its capture turns it round.
  Sprite(root, "cats/" + kind + (kind == "fly" ? "_0.svg" : "_walk_0.svg"), "Default", 8).flipX = true;
  auto& animator = root.AddComponent<Animator>();
  animator.controller = "anim/controllers/" + kind + ".json";

  GameObject& glow = Child(root, "MercyEffect");
  Sprite(glow, "cats/mercy_effect_0.svg", "Default", 7);
  glow.AddComponent<SimpleAnimation>().clip = "anim/clips/cats/mercy_effect.json";
  glow.SetActive(false);

  // Above the cat, which follows one unit behind the character: clear of the
  // character's head, its tail pointing down at the cat.
  GameObject& bubble = Child(root, "CallMama", {0.05f, 1.1f});
  Sprite(bubble, "cats/speech_bubble.svg", "Foreground", 6);
  bubble.AddComponent<SimpleAnimation>().clip = "anim/clips/cats/speech_bubble.json";
  // The words fill the body of the bubble above its tail (1.6 x 0.7 of its
  // 1.8 x 1.1); the level says what the cat cries. A child, so the text pops
  // and sways with the bubble about the bubble's centre.
  auto& cry = Child(bubble, "Text", {0, 0.1f}).AddComponent<WorldText>();
  cry.size = {1.6f, 0.7f};
  cry.fontSize = 0.46f;
  cry.color = *Color::FromHex("#4a3128");
  cry.bold = true;
  cry.sortingLayer = "Foreground";
  cry.sortingOrder = 7;

  auto& cat = root.AddComponent<Controller>();
  cat.callMamaText = &bubble;
  cat.planeImage = "plane/plane_mercy.svg";
}

}  // namespace

void RegisterCatPrefabs(Registry& r) {
  r.AddPrefab("Cat", [](GameObject& o) { BuildCat<CatsController>(o, "cat"); });
  r.AddPrefab("EvilCat", [](GameObject& o) { BuildCat<CatsController>(o, "evilcat"); });
  r.AddPrefab("Fly", [](GameObject& o) { BuildCat<FlysController>(o, "fly"); });
}

}  // namespace wl::content::prefabs
