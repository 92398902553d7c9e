/*
 * Destroys the block in the first fixed step that finds its x at kGoneX or beyond.
 */
#include "game/hazards/ground/RoadBlockTrapController.h"

#include "engine/Engine.h"

void RoadBlockTrapController::Start() { roadBlockTrapTransform.Reset(&gameObject()); }

void RoadBlockTrapController::FixedUpdate() {
  if (roadBlockTrapTransform && roadBlockTrapTransform->transform().position().x >= kGoneX)
    engine().Destroy(gameObject());
}
