/*
 * Recognises hazards: given one scene object, it asks which hazard controller the object carries
 * and builds the matching Obstacle, handing it the object, its controller or measurements taken
 * from it, plus the tuning section for that family. The tests run top to bottom and the first that
 * succeeds returns, so an object carrying several of these controllers becomes only the kind
 * tested first. Some tests need more than the controller, such as a collider, a name, a parent or
 * a linked object; when that is absent, control moves on to the later tests. An object that passes
 * no test yields null, and the caller owns whatever else is returned.
 */
#include "app/autoplay/Obstacle.h"

#include "app/autoplay/obstacles/BananaSkinObstacle.h"
#include "app/autoplay/obstacles/CactusObstacle.h"
#include "app/autoplay/obstacles/ForestDogObstacle.h"
#include "app/autoplay/obstacles/GiantObstacle.h"
#include "app/autoplay/obstacles/KidShitObstacle.h"
#include "app/autoplay/obstacles/LightObstacle.h"
#include "app/autoplay/obstacles/DogObstacle.h"
#include "app/autoplay/obstacles/EvilCatObstacle.h"
#include "app/autoplay/obstacles/GasObstacle.h"
#include "app/autoplay/obstacles/HedgehogObstacle.h"
#include "app/autoplay/obstacles/LittleCarObstacle.h"
#include "app/autoplay/obstacles/AppleObstacle.h"
#include "app/autoplay/obstacles/CoinBombObstacle.h"
#include "app/autoplay/obstacles/EvilCatObstacle.h"
#include "app/autoplay/obstacles/FanObstacle.h"
#include "app/autoplay/obstacles/FlyMouseObstacle.h"
#include "app/autoplay/obstacles/HandBombObstacle.h"
#include "app/autoplay/obstacles/UFOObstacle.h"
#include "app/autoplay/obstacles/WaveObstacle.h"
#include "app/autoplay/obstacles/WebObstacle.h"
#include "app/autoplay/obstacles/WitchObstacle.h"
#include "app/autoplay/obstacles/PitObstacle.h"
#include "app/autoplay/obstacles/RoughObstacle.h"
#include "app/autoplay/obstacles/SandwormObstacle.h"
#include "app/autoplay/obstacles/SpringObstacle.h"
#include "app/autoplay/obstacles/StickObstacle.h"
#include "app/autoplay/obstacles/SwordObstacle.h"
#include "app/autoplay/obstacles/TyreObstacle.h"
#include "engine/Physics.h"
#include "game/hazards/airborne/AppleController.h"
#include "game/hazards/airborne/CatsController.h"
#include "game/hazards/ground/BananaSkinController.h"
#include "game/hazards/ground/CactiController.h"
#include "game/hazards/ground/ForestDogController.h"
#include "game/hazards/ground/GiantController.h"
#include "game/hazards/ground/KidShitController.h"
#include "game/hazards/ground/LightController.h"
#include "game/hazards/ground/DogController.h"
#include "game/hazards/ground/HedgehogController.h"
#include "game/hazards/ground/LittleCarController.h"
#include "game/hazards/ground/MashroomController.h"
#include "game/hazards/ground/RoughController.h"
#include "game/hazards/ground/SandwormController.h"
#include "game/hazards/ground/SpringController.h"
#include "game/hazards/ground/StickController.h"
#include "game/hazards/ground/SwordController.h"
#include "game/hazards/ground/TyreController.h"
#include "game/hazards/airborne/CoinBombController.h"
#include "game/hazards/airborne/FanController.h"
#include "game/hazards/airborne/FlyMouseController.h"
#include "game/hazards/airborne/HandBombController.h"
#include "game/hazards/airborne/UFOController.h"
#include "game/hazards/airborne/WaveController.h"
#include "game/hazards/airborne/WebController.h"
#include "game/hazards/airborne/WitcherController.h"
#include "game/player/PitController.h"

namespace wl::app {

// One line per kind of hazard the player knows how to get past.
std::unique_ptr<Obstacle> ObstacleFor(GameObject& o, const AutoplayTuning& t) {
  if (o.GetComponent<PitController>()) {
    // A pit without a collider has no measurable width, so it isn't returned here and goes on
    // through the tests below.
    if (auto* c = o.GetComponent<Collider>()) {
      const Rect b = c->bounds();
      // Only the horizontal extent is handed over, not the object, so the span is the one measured
      // at this moment: a collider with x 10 and w 3 gives a span from 10 to 13.
      return std::make_unique<PitObstacle>(Span{b.x, b.x + b.w}, t.pit);
    }
  }
  // Both conditions are needed, because the name alone proves nothing and a CatsController on an
  // object with another name is not taken for this obstacle.
  if (o.name() == "EvilCat" && o.GetComponent<CatsController>()) return std::make_unique<EvilCatObstacle>(o, t.evilCat);
  // The ground family. The ball player harms nobody, and the road block is
  // pushed along (onto whatever bomb lies before it) rather than jumped.
  const AutoplayTuning::Ground& g = t.ground;
  if (o.GetComponent<StickController>()) return std::make_unique<StickObstacle>(o, g);
  if (o.GetComponent<RoughController>()) return std::make_unique<RoughObstacle>(o, g);
  // The obstacle is built around the "Gas" object as well, so a mushroom for which Find returns
  // null is not matched here.
  if (o.GetComponent<MashroomController>())
    if (GameObject* gas = o.Find("Gas")) return std::make_unique<GasObstacle>(o, *gas, g);
  // The parent goes in first and the sword second; the parent is dereferenced, hence the check for
  // it in the condition.
  if (o.GetComponent<SwordController>() && o.parent()) return std::make_unique<SwordObstacle>(*o.parent(), o, g);
  if (o.GetComponent<DogController>()) return std::make_unique<DogObstacle>(o, g);
  if (o.GetComponent<SpringController>()) return std::make_unique<SpringObstacle>(o, g);
  if (o.GetComponent<HedgehogController>()) return std::make_unique<HedgehogObstacle>(o, g);
  if (o.GetComponent<CactiController>()) return std::make_unique<CactusObstacle>(o, g);
  if (o.GetComponent<SandwormController>()) return std::make_unique<SandwormObstacle>(o, g);
  if (auto* car = o.GetComponent<LittleCarController>()) return std::make_unique<LittleCarObstacle>(*car, g);
  if (auto* tyre = o.GetComponent<TyreController>()) return std::make_unique<TyreObstacle>(*tyre, g);
  if (o.GetComponent<KidShitController>()) return std::make_unique<KidShitObstacle>(o, g);
  if (o.GetComponent<BananaSkinController>()) return std::make_unique<BananaSkinObstacle>(o, g);
  if (o.GetComponent<ForestDogController>()) {
    // Height of the bottom edge of the character's box, read once at creation. It stays 0 when
    // there is no tagged player or it has no BoxCollider.
    float soles = 0;
    if (GameObject* p = o.engine().FindWithTag("Player"))
      if (auto* c = p->GetComponent<BoxCollider>()) soles = c->bounds().y;
    // World gravity points down as a negative y, so the sign is flipped to pass a positive
    // strength: -9.81 becomes 9.81.
    return std::make_unique<ForestDogObstacle>(o, soles, -o.engine().Get<Physics>().gravity().y, g);
  }
  // Both shocks are dereferenced below, so a giant with either one unset builds nothing here.
  if (auto* giant = o.GetComponent<GiantController>())
    if (giant->leftShock && giant->rightShock)
      return std::make_unique<GiantObstacle>(o, *giant->leftShock, *giant->rightShock, g);
  if (o.GetComponent<LightController>()) return std::make_unique<LightObstacle>(o, g);
  // The airborne family.
  if (auto* u = o.GetComponent<UFOController>()) return std::make_unique<UFOObstacle>(*u, t.airborne);
  // From here on, kinds whose constructor takes the controller bind it in the condition, so it is
  // dereferenced only when present; the others receive the whole object.
  if (auto* a = o.GetComponent<AppleController>()) return std::make_unique<AppleObstacle>(*a, t.airborne);
  if (auto* b = o.GetComponent<HandBombController>()) return std::make_unique<HandBombObstacle>(*b, t.airborne);
  if (o.GetComponent<WaveController>()) return std::make_unique<WaveObstacle>(o, t.airborne);
  if (o.GetComponent<FanController>()) return std::make_unique<FanObstacle>(o, t.airborne);
  if (o.GetComponent<WebController>()) return std::make_unique<WebObstacle>(o, t.airborne);
  if (auto* f = o.GetComponent<FlyMouseController>()) return std::make_unique<FlyMouseObstacle>(*f, t.airborne);
  if (auto* w = o.GetComponent<WitcherController>()) return std::make_unique<WitchObstacle>(*w, t.airborne);
  if (auto* b = o.GetComponent<CoinBombController>()) {
    // Within reach of a walking character: below the top of its body, plus a hop.
    float reach = t.airborne.coinBombReach;
    // Adding the box's bottom and height gives its top in world coordinates, so the limit is a
    // world height: with y 0.5, h 1.2 and a tuned reach of 1 it becomes 2.7. Without a player or
    // its BoxCollider, the tuned value stands alone, as if measured from height 0.
    if (GameObject* p = o.engine().FindWithTag("Player"))
      if (auto* c = p->GetComponent<BoxCollider>()) reach += c->bounds().y + c->bounds().h;
    return std::make_unique<CoinBombObstacle>(*b, reach, t.airborne);
  }
  // Null is the ordinary answer for scenery and anything else not listed, not an error, so callers
  // must test the result before using it. A new kind of hazard needs its own test above this line.
  return nullptr;
}

}  // namespace wl::app
