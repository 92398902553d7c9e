#pragma once
// What the ground hazards share. Like the airborne ones they have no common
// base class; they share a contract: each finds the character through
// PlayerChooser once, before its first step, measures dx (its own world x
// minus the character's) against a behind and a wake threshold, and
// recognises the character in a contact by one of three tests.
#include <string_view>

#include "engine/Object.h"
#include "engine/Physics.h"

namespace ground {

/// The outcome of a member's per-step range test.
enum class Range {
  Behind,  ///< the character is past the member by more than its behind threshold
  Near,    ///< close enough to wake
  Far,     ///< still too far ahead: nothing changes
};

/// dx: the member's world x minus the character's; y never counts.
inline float Dx(const wl::Transform& member, const wl::Transform& player) {
  return member.position().x - player.position().x;
}

/// Both tests are strict and behind is tested first, so dx exactly at the
/// behind threshold is still in range and dx exactly at the wake threshold
/// does not wake.
inline Range CheckRange(float dx, float behindThreshold, float wakeThreshold) {
  if (dx < behindThreshold) return Range::Behind;
  if (dx < wakeThreshold) return Range::Near;
  return Range::Far;
}

/// Trigger contacts: the other collider's object is the character.
inline bool IsPlayer(const wl::Collider& other) { return other.gameObject().CompareTag("Player"); }

}  // namespace ground
