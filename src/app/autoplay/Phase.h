#pragma once
// One phase of the built-in player's play: given what it sees, what it does
// this frame and which phase comes next. The phases are small policies over
// the player's eyes and hands (Autoplayer); a new way of playing is a new
// phase (in phases/, one file each), a new kind of hazard a new Obstacle.
namespace wl::app {

class Autoplayer;

enum class PhaseId { Waiting, Walking, Charging, Blowing, Finishing, Done, Count };

/// What a phase decided: the next phase, and whether it plays on in this
/// same frame (a change of plan that needs no new look).
struct Next {
  PhaseId phase;
  bool now = false;
};

class Phase {
 public:
  virtual ~Phase() = default;
  virtual const char* name() const = 0;
  virtual Next Decide(Autoplayer& a) = 0;
};

}  // namespace wl::app
