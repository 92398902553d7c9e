#include "content/Registry.h"
#include "game/hazards/airborne/AppleController.h"
#include "game/hazards/airborne/ApplesController.h"
#include "game/hazards/airborne/FlyMouseController.h"
#include "game/hazards/airborne/HandBombController.h"
#include "game/hazards/airborne/HandController.h"
#include "game/hazards/airborne/UFOController.h"
#include "game/hazards/airborne/WitcherController.h"

namespace wl::content {

// The airborne creatures: the UFO, the witch, the fly-mouse, the hand with its
// bombs and the apple trees.
void RegisterAirborneCreatureComponents(Registry& r) {
  r.AddComponent<UFOController>("UFOController");
  r.AddComponent<WitcherController>("WitcherController");
  r.AddComponent<FlyMouseController>("FlyMouseController");
  r.AddComponent<HandController>("HandController");
  r.AddComponent<HandBombController>("HandBombController");
  r.AddComponent<ApplesController>("ApplesController");
  r.AddComponent<AppleController>("AppleController");
}

}  // namespace wl::content
