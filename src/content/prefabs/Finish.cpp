// The finish: the little girl with the two letters she may receive, and the
// shoe she throws when the letter is the evil one.
#include "content/Registry.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Prefabs.h"
#include "engine/Animation.h"
#include "game/plane/LittleGirlController.h"
#include "game/plane/ShoeContorller.h"

namespace wl::content::prefabs {

namespace {

// A letter draws nothing until its animator is switched on at the delivery:
// the arrival clip gives it its picture.
GameObject& Letter(GameObject& girl, const char* name, const char* controller) {
  GameObject& letter = Child(girl, name, {0.42f, 0.05f});
  Sprite(letter, "", "Default", 11);
  auto& a = letter.AddComponent<Animator>();
  a.controller = controller;
  a.SetEnabled(false);
  return letter;
}

void BuildLittleGirl(GameObject& root) {
  OnLayer(root, "Trigger");
  Sprite(root, "finish/littlegirl_idle_0.svg", "Default", 9);
  root.AddComponent<Animator>().controller = "anim/controllers/littlegirl.json";
  // Her whole figure: the plane flies to her position, which this box contains.
  AddBox(root, {0.9f, 1.1f}, {}, true);
  root.AddComponent<LittleGirlController>();
  Letter(root, "Letter", "anim/controllers/letter.json");
  Letter(root, "EvilLetter", "anim/controllers/evil_letter.json");
}

// Light and thrown against the course: a push of (-80, 0) for one step sends
// it off at a few units a second, spinning, down onto the character below.
constexpr float kShoeMass = 0.5f;

void BuildShoe(GameObject& root) {
  OnLayer(root, "Hazard");
  AddBody(root, BodyType::Dynamic, 1, kShoeMass);
  AddBox(root, {0.36f, 0.2f}, {}, false, 0.4f);
  Sprite(root, "finish/shoe.svg", "Foreground", 7);
  root.AddComponent<ShoeContorller>();
  root.SetActive(false);
}

}  // namespace

void RegisterFinishPrefabs(Registry& r) {
  r.AddPrefab("LittleGirl", BuildLittleGirl);
  r.AddPrefab("Shoe", BuildShoe);
}

}  // namespace wl::content::prefabs
