#pragma once
// Something on the course that the character must get past without touching
// it, as the player sees it on screen. Each kind of hazard is one small
// implementation: where it is now, whether it still matters, and how a jump
// clears it; the walk and the phases ask only this.
#include <memory>

#include "engine/Engine.h"

namespace wl::app {

struct AutoplayTuning;

/// Where something lies along the course.
struct Span {
  float left = 0, right = 0;
};

class Obstacle {
 public:
  virtual ~Obstacle() = default;

  /// Its extent now; false once it is gone, carried off or harmless.
  virtual bool Where(Span* out) const = 0;
  /// Added on each side of its extent for the jump over it.
  virtual float margin() const = 0;
  /// Something standing up (cleared by being above it, so it is jumped
  /// early) rather than a hole (jumped at its rim).
  virtual bool raised() const = 0;
  /// The slowest speed a jump over it is made at.
  virtual float minJumpSpeed() const = 0;
  /// How far before its near edge the jump starts, walking at `speed` in
  /// direction `dir` (+1 along the course).
  virtual float JumpLead(float speed, float dir, float stepSeconds) const = 0;

  /// A hole: the character never stands in it, and a spot for blowing
  /// moves beside it.
  virtual bool hole() const { return false; }
  /// It comes for a character that stands still: passed before a breath.
  virtual bool comesForTheStanding() const { return false; }
  /// Once passed it is never crossed again (it moves on against the course):
  /// the character keeps this far ahead of it, or a negative number if not.
  virtual float keepAheadOnce() const { return -1; }

  /// The extent with the margin, where it has one.
  bool Jumped(Span* out) const {
    if (!Where(out)) return false;
    out->left -= margin();
    out->right += margin();
    return true;
  }
};

/// The obstacle `o` is, by what is on screen; nullptr when it is none.
std::unique_ptr<Obstacle> ObstacleFor(GameObject& o, const AutoplayTuning& t);

}  // namespace wl::app
