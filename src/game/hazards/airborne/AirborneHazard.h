#pragma once
// What the airborne hazards share. They have no common base class: each
// derives from the engine's component directly. What they share is this
// contract: they find the character through PlayerChooser before their first
// step and the plane through their scene field, wake and leave by the
// distance to the character, and react to contacts by the other side's tag.
#include <string_view>

#include "engine/Object.h"
#include "engine/Physics.h"
#include "game/hazards/HazardRange.h"

namespace airborne {

using hazards::CheckRange;
using hazards::Dx;
using hazards::Range;

/// Whether the collider of a contact belongs to an object with this tag
/// ("Player", "Plane", "RoadBlockTrap").
inline bool IsTagged(const wl::Collider& other, std::string_view tag) {
  return other.gameObject().CompareTag(tag);
}

}  // namespace airborne
