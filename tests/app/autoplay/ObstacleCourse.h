#pragma once
// What the built-in player's obstacle tests share: the shipped tolerances and
// the obstacles the player makes of one placed object of a test course.
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayTuning.h"
#include "app/autoplay/Obstacle.h"
#include "engine/Assets.h"
#include "game/hazards/airborne_creatures/CreatureCourse.h"

namespace obstacles {

inline const wl::app::AutoplayTuning& Tuning(creatures::Course& c) {
  static const wl::app::AutoplayTuning t = wl::app::AutoplayTuning::Load(c.game.engine().Get<wl::Assets>());
  return t;
}

/// The obstacles the player sees in the placed object `root` and its children.
inline std::vector<std::unique_ptr<wl::app::Obstacle>> ObstaclesIn(creatures::Course& c, const std::string& root) {
  std::vector<std::unique_ptr<wl::app::Obstacle>> out;
  for (wl::GameObject* o : c.game.engine().objects()) {
    const wl::GameObject* top = o;
    while (top->parent()) top = top->parent();
    if (top->name() != root) continue;
    if (auto ob = wl::app::ObstacleFor(*o, Tuning(c))) out.push_back(std::move(ob));
  }
  return out;
}

}  // namespace obstacles
