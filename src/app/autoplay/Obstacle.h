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
  /// It goes for good once the character, now at `x`, gets beyond a point
  /// (the giant left far behind, the leaping dog sunk out of reach): true
  /// with that point while the character should run there.
  virtual bool Outrun(float /*x*/, float*) const { return false; }
  /// A stretch of the ground kept clear for now (a beam on its way down, an
  /// apple about to fall, a bomb about to burst): true with its extent while
  /// it is so. The character does not walk into it and leaves it when in it.
  virtual bool Closed(Span*) const { return false; }
  /// Something hanging that harms a body jumping into it (an apple still on
  /// its branch): true with its box while it is so.
  virtual bool Ceiling(Rect*) const { return false; }
  /// What the plane keeps out of (a web, a bomb, a fly-mouse's grip): true
  /// with its box while it can still take the plane.
  virtual bool AgainstPlane(Rect*) const { return false; }
  /// What the plane keeps out of only slows it (a draught): it is kept out
  /// while a puff can do so, and met inside it when none can.
  virtual bool onlyHoldsPlane() const { return false; }
  /// A draught: true with its area and the force it adds to a body in it
  /// each step, which the plane's path takes in.
  virtual bool Draught(Rect*, Vec2*) const { return false; }

  /// Something cleared by height: the world height its harmful part reaches
  /// now. The jump then starts so that its top comes over the middle, and
  /// while the soles could not clear it the character waits before it.
  /// False: jumped by JumpLead.
  virtual bool Top(float*) const { return false; }
  /// How fast it comes against the course now, in units a second.
  virtual float closingSpeed() const { return 0; }
  /// Crossed on foot, never jumped: while it is not open the character
  /// waits before it.
  virtual bool walkedThrough() const { return false; }
  /// How far before it the character waits while it is not open; negative:
  /// the walk's usual distance.
  virtual float waitGap() const { return -1; }
  /// Whether the character waits before it while a jump could not clear it;
  /// what only costs a moment (a glare) is walked into rather than let hold
  /// the character back from the plane.
  virtual bool waitedFor() const { return true; }
  /// Higher than a short jump clears: a character that can jump again in
  /// the air does so at the top of its first jump.
  virtual bool jumpedTwice() const { return false; }
  /// Cleared only from far enough: too close to it (thrown back before it,
  /// say) the character first backs off to where the jump starts.
  virtual bool backsOffToJump() const { return false; }
  virtual bool open() const { return true; }

  /// The extent with the margin, where it has one.
  bool Jumped(Span* out) const {
    if (!Where(out)) return false;
    out->left -= margin();
    out->right += margin();
    return true;
  }
};

/// A kind with nothing on the ground to jump: what it threatens is a stretch
/// of ground for a while (Closed) or the plane's way (AgainstPlane).
class NothingToJump : public Obstacle {
 public:
  bool Where(Span*) const override { return false; }
  float margin() const override { return 0; }
  bool raised() const override { return true; }
  float minJumpSpeed() const override { return 0; }
  float JumpLead(float, float, float) const override { return 0; }
};

/// The obstacle `o` is, by what is on screen; nullptr when it is none.
std::unique_ptr<Obstacle> ObstacleFor(GameObject& o, const AutoplayTuning& t);

}  // namespace wl::app
