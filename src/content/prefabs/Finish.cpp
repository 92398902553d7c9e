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

// The girl stands on the finish arch, a little ahead of where the character
// stops. Her push of (-80, 0) for one step sends the shoe off at about 1.3
// units a second against the course, so that it drops, spinning, onto the
// character's head below her.
constexpr float kShoeMass = 1.2f;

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
