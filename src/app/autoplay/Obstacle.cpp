#include "app/autoplay/Obstacle.h"

#include "app/autoplay/obstacles/EvilCatObstacle.h"
#include "app/autoplay/obstacles/PitObstacle.h"
#include "engine/Physics.h"
#include "game/hazards/airborne/CatsController.h"
#include "game/player/PitController.h"

namespace wl::app {

// One line per kind of hazard the player knows how to get past.
std::unique_ptr<Obstacle> ObstacleFor(GameObject& o, const AutoplayTuning& t) {
  if (o.GetComponent<PitController>()) {
    if (auto* c = o.GetComponent<Collider>()) {
      const Rect b = c->bounds();
      return std::make_unique<PitObstacle>(Span{b.x, b.x + b.w}, t.pit);
    }
  }
  if (o.name() == "EvilCat" && o.GetComponent<CatsController>()) return std::make_unique<EvilCatObstacle>(o, t.evilCat);
  return nullptr;
}

}  // namespace wl::app
