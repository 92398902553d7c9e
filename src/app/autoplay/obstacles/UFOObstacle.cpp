/*
 * Closes the column under the UFO while it is alive but not yet in its lasing state, and again
 * while its laser object is active.
 */
#include "app/autoplay/obstacles/UFOObstacle.h"

#include "engine/Animation.h"
#include "engine/Physics.h"
#include "game/hazards/airborne/UFOController.h"

namespace wl::app {

bool UFOObstacle::Closed(Span* out) const {
  const UFOController* u = ufo_.get();
  if (!u || !u->gameObject().activeInHierarchy() || u->gameObject().destroyRequested()) return false;
  const bool beam = u->laser && u->laser->activeInHierarchy();
  // Awake and not yet lasing: it has just shown itself and its beam comes next.
  bool showing = false;
  if (u->alive) {
    // With no animator, or a disabled one, the state cannot be read and a living UFO counts as
    // showing.
    showing = !u->animator || !u->animator->enabled() || !u->animator->GetCurrentStateInfo(0).IsName("UFOLase");
  }
  if (!beam && !showing) return false;
  // These stand in until there is a beam; an active laser's collider then replaces both, so bounds
  // from 4 to 6 give middle 5 and half 1.
  float x = u->transform().position().x, half = t_.ufo.beamHalf;
  if (beam) {
    if (const auto* c = u->laser->GetComponent<Collider>()) {
      const Rect b = c->bounds();
      x = b.x + b.w * 0.5f;
      half = b.w * 0.5f;
    }
  }
  *out = {x - half - t_.ufo.margin, x + half + t_.ufo.margin};
  return true;
}

}  // namespace wl::app
