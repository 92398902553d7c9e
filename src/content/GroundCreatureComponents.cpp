// The ground family's creatures: the kid and the monkey with their pools, the
// kissing girls and their hearts, the forest dog, the giant, and the sun with
// its lights and the blinder.
#include "content/Registry.h"
#include "game/hazards/ground/BananaSkinController.h"
#include "game/hazards/ground/BlinderController.h"
#include "game/hazards/ground/ForestDogController.h"
#include "game/hazards/ground/ForestSexyGirlController.h"
#include "game/hazards/ground/GiantController.h"
#include "game/hazards/ground/KidController.h"
#include "game/hazards/ground/KidShitController.h"
#include "game/hazards/ground/KissHeartController.h"
#include "game/hazards/ground/LightController.h"
#include "game/hazards/ground/MonkeyController.h"
#include "game/hazards/ground/SexyGirlController.h"
#include "game/hazards/ground/SunLightsController.h"

namespace wl::content {

void RegisterGroundCreatureComponents(Registry& r) {
  r.AddComponent<KidController>("KidController");
  r.AddComponent<MonkeyController>("MonkeyController");
  r.AddComponent<KidShitController>("KidShitController");
  r.AddComponent<BananaSkinController>("BananaSkinController");
  r.AddComponent<SexyGirlController>("SexyGirlController");
  r.AddComponent<ForestSexyGirlController>("ForestSexyGirlController");
  r.AddComponent<KissHeartController>("KissHeartController");
  r.AddComponent<ForestDogController>("ForestDogController");
  r.AddComponent<GiantController>("GiantController");
  r.AddComponent<SunLightsController>("SunLightsController");
  r.AddComponent<LightController>("LightController");
  r.AddComponent<BlinderController>("BlinderController");
}

}  // namespace wl::content
