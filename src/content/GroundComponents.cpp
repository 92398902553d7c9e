/*
 * Enters the ground hazards that act on the character in the registry, one type and one name
 * string to a line. RegisterGame calls it after the airborne list, through a declaration in
 * GameComponents.cpp that must match this signature. Ground creatures have a registering function
 * of their own.
 */
#include "content/Registry.h"
#include "game/hazards/ground/BallplayerController.h"
#include "game/hazards/ground/CactiController.h"
#include "game/hazards/ground/DogController.h"
#include "game/hazards/ground/GasController.h"
#include "game/hazards/ground/HedgehogController.h"
#include "game/hazards/ground/LittleCarController.h"
#include "game/hazards/ground/MashroomController.h"
#include "game/hazards/ground/RoadBlockTrapController.h"
#include "game/hazards/ground/RoughController.h"
#include "game/hazards/ground/SandwormController.h"
#include "game/hazards/ground/SpringController.h"
#include "game/hazards/ground/StickController.h"
#include "game/hazards/ground/SwordController.h"
#include "game/hazards/ground/TyreController.h"

namespace wl::content {

// The hazards on the ground that act on the character.
void RegisterGroundComponents(Registry& r) {
  // The compiler checks the type but not the string, so a slip in the quotes still builds.
  // Renaming a class leaves its string as it was.
  r.AddComponent<StickController>("StickController");
  r.AddComponent<RoughController>("RoughController");
  r.AddComponent<GasController>("GasController");
  // The string repeats the class's spelling letter for letter; correcting one alone would make the
  // two differ.
  r.AddComponent<MashroomController>("MashroomController");
  r.AddComponent<SwordController>("SwordController");
  r.AddComponent<DogController>("DogController");
  r.AddComponent<RoadBlockTrapController>("RoadBlockTrapController");
  r.AddComponent<BallplayerController>("BallplayerController");
  r.AddComponent<SpringController>("SpringController");
  r.AddComponent<HedgehogController>("HedgehogController");
  r.AddComponent<CactiController>("CactiController");
  r.AddComponent<SandwormController>("SandwormController");
  r.AddComponent<LittleCarController>("LittleCarController");
  r.AddComponent<TyreController>("TyreController");
}

}  // namespace wl::content
