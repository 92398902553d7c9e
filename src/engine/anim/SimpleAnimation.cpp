/*
 * Plays one animation clip at a time on a game object. OnEnable registers the component with the
 * Animation service and may start playback. Play loads the clip if its path has changed, and Tick
 * then advances it until it finishes or is stopped. OnDisable stops playback and unregisters, with
 * registered_ keeping the two calls paired.
 */
#include <algorithm>

#include "anim/ClipPlayback.h"
#include "engine/Animation.h"
#include "engine/Assets.h"
#include "engine/Fields.h"

namespace wl {

SimpleAnimation::SimpleAnimation() : playback_(std::make_unique<ClipPlayback>()) {}
SimpleAnimation::~SimpleAnimation() = default;

void SimpleAnimation::Describe(Fields& f) {
  f.String("clip", clip);
  f.Bool("playAutomatically", playAutomatically);
}

void SimpleAnimation::Awake() {
  // Made outside any step, as the Animator does.
  engine().Get<Assets>();
  engine().Get<Animation>();
}

void SimpleAnimation::OnEnable() {
  if (!registered_) {
    engine().Get<Animation>().Add(this);
    registered_ = true;
  }
  if (playAutomatically) Play();
}

void SimpleAnimation::OnDisable() {
  Stop();
  if (registered_) {
    // The service may be absent at this point, in which case there is nothing to be removed from.
    if (auto* a = engine().TryGet<Animation>()) a->Remove(this);
    registered_ = false;
  }
}

bool SimpleAnimation::EnsureLoaded() {
  // The path is remembered before the load, so a clip that fails is logged once and not tried
  // again until clip names another path. An empty path counts as not loaded.
  if (clip != loadedPath_) {
    loadedPath_ = clip;
    loaded_.reset();
    if (!clip.empty()) {
      try {
        loaded_ = AnsweredEvents(engine().Get<Animation>().LoadClip(clip), gameObject(), {},
                                 [&](const std::string& file, const std::string& where, const std::string& what) {
                                   const std::string msg = "simple animation on \"" + gameObject().name() + "\": " + file +
                                                           ": " + where + ": " + what + "; the event is dropped";
                                   // warned_ is kept across loads, so switching back to an earlier
                                   // clip does not log the same dropped event again.
                                   if (std::find(warned_.begin(), warned_.end(), msg) != warned_.end()) return;
                                   warned_.push_back(msg);
                                   engine().Log(msg);
                                 });
      } catch (const ContentError& e) {
        engine().Log("simple animation on \"" + gameObject().name() + "\": " + e.what());
      }
    }
  }
  return loaded_ != nullptr;
}

bool SimpleAnimation::Play() {
  if (!EnsureLoaded()) {
    // A failed load also ends whatever clip was playing before.
    Stop();
    return false;
  }
  playback_->Start(loaded_);
  playing_ = true;
  return true;
}

bool SimpleAnimation::Play(const std::string& clipPath) {
  clip = clipPath;
  return Play();
}

void SimpleAnimation::Stop() {
  playing_ = false;
  playback_->Interrupt();
}

double SimpleAnimation::time() const { return playback_->time(); }

void SimpleAnimation::Tick(float dt) {
  if (!playing_) return;
  if (!playback_->Advance(*this, dt)) return;  // an event stopped, restarted or switched us off
  if (playback_->finished()) playing_ = false;
}

}  // namespace wl
