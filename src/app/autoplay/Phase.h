#pragma once
// One phase of the built-in player's play: given what it sees, what it does
// this frame and which phase comes next. The phases are small policies over
// the player's eyes and hands (Autoplayer); a new way of playing is a new
// phase, a new kind of hazard a new Obstacle.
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

/// The countdown: nothing to do until the buttons come on at its go signal.
class WaitPhase final : public Phase {
 public:
  const char* name() const override { return "wait"; }
  Next Decide(Autoplayer& a) override;
};

/// Walks to where the sinking plane can be met, past what lies in the way,
/// and starts breathing in there in time; or runs for the finish once the
/// plane will stay up for the rest of the way.
class WalkPhase final : public Phase {
 public:
  const char* name() const override { return "walk"; }
  Next Decide(Autoplayer& a) override;
};

/// Holds the breath while the plane comes, and lets go with it inside the puff.
class ChargePhase final : public Phase {
 public:
  const char* name() const override { return "charge"; }
  Next Decide(Autoplayer& a) override;
};

/// Stands still until the puff has gone and the blow button is back.
class BlowPhase final : public Phase {
 public:
  const char* name() const override { return "blow"; }
  Next Decide(Autoplayer& a) override;
};

/// Runs for the finish, back to the plane if it comes down sooner than foreseen.
class FinishPhase final : public Phase {
 public:
  const char* name() const override { return "finish"; }
  Next Decide(Autoplayer& a) override;
};

/// At the finish: hands off.
class DonePhase final : public Phase {
 public:
  const char* name() const override { return "done"; }
  Next Decide(Autoplayer&) override { return {PhaseId::Done}; }
};

}  // namespace wl::app
