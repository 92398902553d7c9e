// The achievement finders that stand along a course: the colored egg and the
// daily gem card float a little above the path (a jump takes them), and the
// yellow-hat boy stands on the ground, solid, for the character to walk into.
// The nurse's button is UI and lives in the level's HUD.
#include "content/Registry.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Prefabs.h"
#include "game/progress/ColoredEggOnStageController.h"
#include "game/progress/TenGemsPerDay.h"
#include "game/progress/YellowHatBoyComeOnStageController.h"

namespace wl::content::prefabs {

namespace {

/// A floating pickup on the trigger layer, which meets the character.
void Pickup(GameObject& root, const char* art, float radius) {
  OnLayer(root, "Trigger");
  Sprite(root, art, "Default", 6);
  root.AddComponent<CircleCollider>().SetRadius(radius);
  root.GetComponent<CircleCollider>()->SetIsTrigger(true);
}

}  // namespace

void RegisterFinderPrefabs(Registry& r) {
  r.AddPrefab("ColoredEggOnStage", [](GameObject& o) {
    Pickup(o, "finders/colored_egg.svg", 0.34f);
    o.AddComponent<ColoredEggOnStageController>();
  });
  r.AddPrefab("TenGemsPerDayPickup", [](GameObject& o) {
    Pickup(o, "finders/gem_card.svg", 0.34f);
    o.AddComponent<TenGemsPerDay>();
  });
  r.AddPrefab("YellowHatBoyOnStage", [](GameObject& o) {
    // Its origin on the ground line; the figure and its body stand on it.
    AddBody(o, BodyType::Static, 0);
    AddBox(o, {0.6f, 1.3f}, {0, 0.65f});
    GameObject& figure = Child(o, "Figure", {0, 0.8f});
    Sprite(figure, "finders/yellowhatboy.svg", "Default", 8);
    o.AddComponent<YellowHatBoyComeOnStageController>();
  });
}

}  // namespace wl::content::prefabs
