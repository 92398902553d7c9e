/*
 * Moves the whole swarm left once it is awake and restarts its sound whenever that has run out.
 * The range check comes first in each step, so the swarm starts drifting in the very step it
 * wakes.
 */
#include "game/hazards/airborne/SwarmsController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/player/PlayerChooser.h"

void SwarmsController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerTransform = player;
  swarmsTransform.Reset(&gameObject());
  alive = false;
}

void SwarmsController::FixedUpdate() {
  CheckPlayerInRange();
  if (!alive) return;
  const wl::Vec2 p = transform().position();
  transform().SetPosition({p.x + kDriftPerStep, p.y});
  if (swarmsSound && !swarmsSound->isPlaying()) swarmsSound->Play();
}

void SwarmsController::CheckPlayerInRange() {
  if (!playerTransform) return;
  switch (airborne::CheckRange(airborne::Dx(gameObject(), *playerTransform), kBehind, kWake)) {
    case airborne::Range::Behind:
      engine().Destroy(gameObject());  // its insects go with it
      break;
    case airborne::Range::Near:
      alive = true;
      break;
    // Being Far never clears `alive`: a swarm that has woken keeps drifting even if the character
    // retreats.
    case airborne::Range::Far:
      break;
  }
}

void SwarmsController::Describe(wl::Fields& f) { f.Ref("swarmsSound", swarmsSound); }
