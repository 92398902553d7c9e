#pragma once
// What the airborne hazards share. They have no common base class: each
// derives from the engine's component directly. What they share is this
// contract: they find the character through PlayerChooser before their first
// step and the plane through their scene field, wake and leave by the
// distance to the character, and react to contacts by the other side's tag.
#include <string_view>

#include "engine/Object.h"
#include "engine/Physics.h"

namespace airborne {

/// The outcome of a member's per-step range test.
enum class Range {
  Behind,  ///< the character has left the member behind (dx below the behind threshold)
  Near,    ///< close enough to wake (dx below the wake threshold)
  Far,     ///< still too far ahead: nothing changes
};

/// dx: the member's world x minus the character's.
inline float Dx(const wl::GameObject& member, const wl::GameObject& player) {
  return member.transform().position().x - player.transform().position().x;
}

/// Behind is tested first, so a member that has woken stays awake until the
/// character is past it by more than the behind threshold.
inline Range CheckRange(float dx, float behindThreshold, float wakeThreshold) {
  if (dx < behindThreshold) return Range::Behind;
  if (dx < wakeThreshold) return Range::Near;
  return Range::Far;
}

/// Whether the collider of a contact belongs to an object with this tag
/// ("Player", "Plane", "RoadBlockTrap").
inline bool IsTagged(const wl::Collider& other, std::string_view tag) {
  return other.gameObject().CompareTag(tag);
}

}  // namespace airborne
