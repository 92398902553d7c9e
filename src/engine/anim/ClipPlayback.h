#pragma once
// The playback of one clip on one object, shared by Animator and
// SimpleAnimation: the clock, the targets the tracks write to, and the events
// crossed on each advance.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Handle.h"
#include "engine/SpriteName.h"

namespace wl {

/// Reports an event that reaches nothing, as a ContentError would name it.
using EventReport = std::function<void(const std::string& file, const std::string& where, const std::string& what)>;

/// `clip` as `o` plays it: without the events named in `ignored`, and
/// without those no component of `o` has a method for, each of which goes to
/// `report` first. The same clip when nothing is left out.
std::shared_ptr<const AnimationClip> AnsweredEvents(const std::shared_ptr<const AnimationClip>& clip, const GameObject& o,
                                                    const std::vector<std::string>& ignored, const EventReport& report);

class ClipPlayback {
 public:
  ClipPlayback() = default;
  ClipPlayback(const ClipPlayback&) = delete;
  ClipPlayback& operator=(const ClipPlayback&) = delete;
  /// Leaves every sprite it keys showing its last frame.
  ~ClipPlayback();

  /// Starts `clip` (null = nothing keyed, a one-second pass) at `startTime`
  /// seconds; events at exactly that time fire on the first advance.
  void Start(std::shared_ptr<const AnimationClip> clip, double startTime = 0);
  void Clear() { Start(nullptr); }
  /// Ends an advance in progress without moving the clock (a stop from an event).
  void Interrupt() { ++serial_; }

  const AnimationClip* clip() const { return clip_.get(); }
  /// Seconds of clip time since the start, counting up through loops.
  double time() const { return clock_ ? static_cast<double>(advances_ + ClockSteps()) * clockDt_ : time_; }
  /// Length of one pass: the clip's, or one second with no clip.
  double passLength() const { return clip_ ? clip_->length : 1.0; }
  bool finished() const;
  /// Bumped by every Start: an event that restarts the playback changes it.
  uint64_t serial() const { return serial_; }

  /// Advances by `dt` seconds of clip time: writes the keyed values at the
  /// new time, then sends the events crossed since the last advance, in time
  /// order. Returns false when a write or an event restarted this playback or
  /// switched `owner` off; the caller must then leave it alone for this step
  /// (the owner may even be gone: check a handle before touching it).
  bool Advance(Component& owner, double dt);

  /// Counts the advances a playback that left its clock would have had.
  class Clock {
   public:
    virtual uint64_t Passes() const = 0;

   protected:
    ~Clock() = default;
  };
  /// Whether an advance would only note the time for sprites keyed on read:
  /// a looping clip without events, bound, whose every track keys a sprite
  /// of the owner's own object lazily, every advance so far by `dt`.
  bool CanLeaveClock(double dt) const;
  /// Stops being advanced: from now on it stands where one advance of `dt`
  /// for each pass `clock` counts would have left it.
  void LeaveClock(const Clock& clock, double dt);
  /// Takes its clock back where those advances left it. Nothing when it has it.
  void TakeClock();

 private:
  /// A sprite track on a SpriteRenderer, keyed on read: an advance only
  /// notes the clip time, and the frame is looked up when somebody asks.
  struct Keying final : SpriteName::Source {
    const ClipPlayback* playback = nullptr;
    const AnimationTrack* track = nullptr;
    double local = 0;
    uint64_t count = 0;
    uint64_t keyed() const override { return count + playback->ClockSteps(); }
    const std::string& Current() const override;
  };

  struct Binding {
    Handle<GameObject> target;
    Handle<Component> holder;  // the component `field` points into, if any
    void* field = nullptr;
    // A sprite track on a SpriteRenderer: `field` is its SpriteName; keyed
    // lazily through `keying` unless another playback already keys that name.
    bool spriteName = false;
    bool lazy = false;
    Keying keying;
    // The target is the owner's own object: it and its components live as
    // long as the owner, so the handles need not be asked.
    bool onOwner = false;
  };

  /// What an advance keeps once it calls out of the playback: the clip it
  /// walks (a restart would drop our reference) and a handle on the owner.
  struct ClipHold {
    bool taken = false;
    std::shared_ptr<const AnimationClip> clip;
    Handle<Component> self;
    void Take(const ClipPlayback& playback, Component& owner);
  };

  void Bind(Component& owner);
  /// Lets go of the sprites keyed lazily (they keep what they show) and
  /// drops the bindings.
  void Unbind();
  /// Returns false when a write switched the owner off or restarted playback.
  bool Apply(Component& owner, const AnimationClip& clip, double local, ClipHold& hold);
  bool Fire(Component& owner, const AnimationClip& clip, double lo, double hi, ClipHold& hold);
  bool StillOurs(const Handle<Component>& self, uint64_t serial) const;

  uint64_t ClockSteps() const { return clock_ ? clock_->Passes() - clockBase_ : 0; }

  std::shared_ptr<const AnimationClip> clip_;
  std::vector<Binding> bindings_;
  bool bound_ = false;
  bool fresh_ = true;  // nothing fired yet since Start
  double time_ = 0;
  uint64_t advances_ = 0;  // since the start
  const Clock* clock_ = nullptr;
  uint64_t clockBase_ = 0;
  double clockDt_ = 0;
  uint64_t serial_ = 0;
  std::vector<std::string> warned_;
};

// A parked animation's clock: the steps the subsystem has walked past its place.
struct ParkedClock final : ClipPlayback::Clock {
  const Animation* animation = nullptr;
  const uint64_t* seq = nullptr;
  bool animator = false;
  uint64_t Passes() const override {
    return animator ? animation->AnimatorPassesFor(*seq) : animation->PassesFor(*seq);
  }
};

}  // namespace wl
