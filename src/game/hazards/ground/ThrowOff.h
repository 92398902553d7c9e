#pragma once
// The throw-off that the hedgehog, the cactus and the sandworm share. Each
// keeps its own two flags, so two of them can run at once on one character.
//
// On contact the character loses its own walking and is thrown up and away
// from the hazard; it dies in the first step its ground test no longer finds
// ground, and when it lands again it stops sliding (its walking stays off
// until it is reborn).
class PlayerController;

#include <string_view>

namespace ground {

/// The contact: canMove off, the velocity cleared and then set to (±2, 10),
/// to the right only when the character is right of the hazard (equal x
/// throws to the left); `colliding` set.
void ThrowOff(PlayerController& player, float hazardX, bool& colliding);

/// Once a fixed step: kills the thrown character once it is airborne, then
/// clears its horizontal velocity once it has landed. `killer` names the
/// hazard in the character's death.
void ThrowOffStep(PlayerController& player, bool& colliding, bool& collided, std::string_view killer = {});

inline constexpr float kThrowSpeedX = 2;
inline constexpr float kThrowSpeedY = 10;

}  // namespace ground
