/*
 * Enters the coins and the airborne hazards in the registry, pairing each component type with a
 * name string. RegisterGame calls this through a declaration of its own in GameComponents.cpp, so
 * the name and signature here must stay in step with that one. The flying creatures are registered
 * by a separate function.
 */
#include "content/Registry.h"
#include "game/hazards/airborne/BirdController.h"
#include "game/hazards/airborne/CoinBombController.h"
#include "game/hazards/airborne/CoinController.h"
#include "game/hazards/airborne/FanController.h"
#include "game/hazards/airborne/SwarmController.h"
#include "game/hazards/airborne/SwarmsController.h"
#include "game/hazards/airborne/WaveController.h"
#include "game/hazards/airborne/WebController.h"

namespace wl::content {

// The coins and the hazards that act on the plane or from the air.
void RegisterAirborneComponents(Registry& r) {
  r.AddComponent<CoinController>("CoinController");
  r.AddComponent<CoinBombController>("CoinBombController");
  r.AddComponent<FanController>("FanController");
  r.AddComponent<WebController>("WebController");
  r.AddComponent<WaveController>("WaveController");
  r.AddComponent<BirdController>("BirdController");
  r.AddComponent<SwarmsController>("SwarmsController");
  r.AddComponent<SwarmController>("SwarmController");
}

}  // namespace wl::content
