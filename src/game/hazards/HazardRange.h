#pragma once
// How every hazard, airborne or on the ground, decides whether the character
// is near: dx is the member's world x minus the character's (y never counts),
// tested against a behind and a wake threshold of the member's own.
#include "engine/Object.h"

namespace hazards {

/// The outcome of a member's per-step range test.
enum class Range {
  Behind,  ///< the character is past the member by more than its behind threshold
  Near,    ///< close enough to wake
  Far,     ///< still too far ahead: nothing changes
};

inline float Dx(const wl::Transform& member, const wl::Transform& player) {
  return member.position().x - player.position().x;
}

inline float Dx(const wl::GameObject& member, const wl::GameObject& player) {
  return Dx(member.transform(), player.transform());
}

/// Both tests are strict and behind is tested first, so dx exactly at the
/// behind threshold is still in range, dx exactly at the wake threshold does
/// not wake, and a member that has woken stays awake until the character is
/// past it by more than the behind threshold.
inline Range CheckRange(float dx, float behindThreshold, float wakeThreshold) {
  if (dx < behindThreshold) return Range::Behind;
  if (dx < wakeThreshold) return Range::Near;
  return Range::Far;
}

}  // namespace hazards
