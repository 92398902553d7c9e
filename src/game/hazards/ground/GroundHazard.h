#pragma once
// What the ground hazards share. Like the airborne ones they have no common
// base class; they share a contract: each finds the character through
// PlayerChooser once, before its first step, measures dx (its own world x
// minus the character's) against a behind and a wake threshold, and
// recognises the character in a contact by one of three tests.
#include <string_view>

#include "engine/Object.h"
#include "engine/Physics.h"
#include "game/hazards/HazardRange.h"

namespace ground {

using hazards::CheckRange;
using hazards::Dx;
using hazards::Range;

/// Trigger contacts: the other collider's object is the character.
inline bool IsPlayer(const wl::Collider& other) { return other.gameObject().CompareTag("Player"); }

}  // namespace ground
