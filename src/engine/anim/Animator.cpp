#include <algorithm>

#include "anim/ClipPlayback.h"
#include "engine/Animation.h"
#include "engine/Assets.h"
#include "engine/Fields.h"

namespace wl {

namespace {
// The step-sum slack for exit times: a state whose pass ends on this step's
// clock counts as having reached normalised time 1.
constexpr double kSlack = 1e-5;
}  // namespace

Animator::Animator() : playback_(std::make_unique<ClipPlayback>()) {}
Animator::~Animator() {
  // Its sprite may be read after it is gone: settle it while the clock still
  // counts, without going back among those called each step.
  registered_ = false;
  Unpark();
  playback_.reset();
}

void Animator::Unpark() {
  if (!parked_) return;
  playback_->TakeClock();
  animation_->Unpark(*this);
  parked_ = false;
  if (registered_) animation_->Insert(this);
}

// A track can find "speed" through this call too, since ClipPlayback looks up keyed fields by
// their described name and kind.
void Animator::Describe(Fields& f) {
  f.String("controller", controller);
  f.Float("speed", speed);
  f.StringList("ignoredEvents", ignoredEvents);
}

void Animator::Awake() {
  // Both are made here, outside any step: adding a subsystem while the engine
  // walks its subsystems would disturb that walk.
  engine().Get<Assets>();
  animation_ = &engine().Get<Animation>();
  if (controller != loadedPath_) Load(controller);
}

void Animator::OnEnable() {
  if (controller != loadedPath_) Load(controller);
  else Restart();
  if (!registered_) {
    animation_ = &engine().Get<Animation>();
    animation_->Add(this);
    registered_ = true;
  }
}

void Animator::OnDisable() {
  Unpark();
  if (registered_) {
    if (auto* a = engine().TryGet<Animation>()) a->Remove(this);
    registered_ = false;
  }
}

void Animator::Load(const std::string& path) {
  Unpark();
  controller = path;
  loadedPath_ = path;
  playable_.reset();
  if (!path.empty()) {
    try {
      playable_ = engine().Get<Animation>().LoadController(path);
    } catch (const ContentError& e) {
      engine().Log("animator on \"" + gameObject().name() + "\": " + e.what());
    }
  }
  if (playable_) BindEvents();
  Restart();
}

void Animator::BindEvents() {
  // The controller is shared by every animator that plays it; one that
  // leaves events out gets clips of its own.
  std::shared_ptr<PlayableController> own;
  for (size_t i = 0; i < playable_->clips.size(); ++i) {
    auto clip = AnsweredEvents(playable_->clips[i], gameObject(), ignoredEvents,
                               [&](const std::string& file, const std::string& where, const std::string& what) {
                                 WarnOnce(file + ": " + where + ": " + what + "; the event is dropped");
                               });
    // AnsweredEvents hands back the same pointer when it drops nothing, so this detects a change.
    // The controller is copied at the first one: if only clip 1 of three loses an event, clips 0
    // and 2 stay shared.
    if (clip == playable_->clips[i]) continue;
    if (!own) own = std::make_shared<PlayableController>(*playable_);
    own->clips[i] = std::move(clip);
  }
  if (own) playable_ = std::move(own);
}

void Animator::SetController(const std::string& path) {
  // Both are compared because the controller field can be edited without a load. Asking for the
  // path already playing leaves the state and parameters alone.
  if (path == loadedPath_ && path == controller) return;
  Load(path);
}

void Animator::Restart() {
  Unpark();
  params_.clear();
  if (!playable_) {
    state_ = -1;
    playback_->Clear();
    return;
  }
  for (const auto& p : playable_->controller->parameters) params_.push_back(p.defaultValue);
  Enter(playable_->controller->defaultState, 0);
}

// The state must be a valid index, as nothing is checked here. Starting the playback also bumps
// its serial, which ends an advance still in progress when an event got us here.
void Animator::Enter(int state, double startTime) {
  state_ = state;
  playback_->Start(playable_->clips[static_cast<size_t>(state)], startTime);
}

double Animator::PassLength(int state) const {
  const auto& clip = playable_->clips[static_cast<size_t>(state)];
  // A state without a clip lasts one second, the same fallback ClipPlayback uses, so exit times
  // work there too.
  return clip ? clip->length : 1.0;
}

void Animator::WarnOnce(const std::string& what) const {
  if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
  warned_.push_back(what);
  engine().Log("animator on \"" + gameObject().name() + "\" (" + (loadedPath_.empty() ? "no controller" : loadedPath_) +
               "): " + what);
}

bool Animator::HasParameter(std::string_view name) const {
  return playable_ && playable_->controller->FindParameter(name) >= 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (controller != loadedPath_) Load(controller);
  const int p = playable_ ? playable_->controller->FindParameter(name) : -1;
  if (p < 0) {
    WarnOnce("no parameter \"" + std::string(name) + "\"");
    return;
  }
  // A change calls a parked animator back: the next step looks at its transitions.
  if (params_[static_cast<size_t>(p)] != value) Unpark();
  params_[static_cast<size_t>(p)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int p = playable_ ? playable_->controller->FindParameter(name) : -1;
  return p >= 0 && params_[static_cast<size_t>(p)];
}

bool Animator::HasState(std::string_view state) const {
  return playable_ && playable_->controller->FindState(state) >= 0;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  if (controller != loadedPath_) Load(controller);
  const int s = playable_ ? playable_->controller->FindState(state) : -1;
  if (s < 0) {
    WarnOnce("no state \"" + std::string(state) + "\" to play");
    return false;
  }
  Unpark();
  Enter(s, std::max(0.0, static_cast<double>(normalizedTime)) * PassLength(s));
  return true;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer != 0 || !playable_ || state_ < 0) return info;
  const AnimatorState& st = playable_->controller->states[static_cast<size_t>(state_)];
  const auto& clip = playable_->clips[static_cast<size_t>(state_)];
  const double pass = PassLength(state_);
  const double rate = static_cast<double>(st.speed) * std::max(0.f, speed);
  info.name = st.name;
  info.normalizedTime = static_cast<float>(playback_->time() / pass);
  // A 2 s clip at rate 4 reports 0.5 s. At rate 0 the plain pass length is given, which avoids
  // dividing by zero.
  info.length = static_cast<float>(rate > 0 ? pass / rate : pass);
  info.loop = !clip || clip->loop;
  return info;
}

void Animator::Tick(float dt) {
  if (controller != loadedPath_) Load(controller);
  if (!playable_ || state_ < 0) return;
  // Nothing below calls out before the advance, which holds what its events
  // may swap away: the controller is not touched after it.
  const AnimatorController& c = *playable_->controller;

  // One transition a step, looked at before the clock moves, so a parameter
  // set in this step's FixedUpdate takes effect in this step.
  const double normalized = playback_->time() / PassLength(state_);
  for (int ti : c.TransitionsFrom(state_)) {
    const AnimatorTransition& t = c.transitions[static_cast<size_t>(ti)];
    if (t.from == AnimatorTransition::kAny && t.to == state_) continue;  // would restart it every step
    if (t.hasExitTime && normalized + kSlack < t.exitTime) continue;
    const bool hold = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& cond) {
      return params_[static_cast<size_t>(cond.parameter)] == cond.value;
    });
    if (hold) {
      Enter(t.to, 0);
      break;
    }
  }

  const double rate = static_cast<double>(c.states[static_cast<size_t>(state_)].speed) * std::max(0.f, speed);
  if (!playback_->Advance(*this, dt * rate)) return;  // switched off, restarted or gone
  // A loop of frames that nothing but a call on us can move on needs no call
  // each step: the subsystem counts the steps, the sprite works its frame out
  // when read.
  if (registered_ && CanPark(dt * rate)) {
    if (!clock_) {
      clock_ = std::make_unique<ParkedClock>();
      clock_->animation = animation_;
      clock_->seq = &seq_;
      clock_->animator = true;
    }
    animation_->Park(*this, dt);
    playback_->LeaveClock(*clock_, dt * rate);
  }
}

bool Animator::CanPark(double dt) const {
  if (!playback_->CanLeaveClock(dt)) return false;
  const AnimatorController& c = *playable_->controller;
  for (int ti : c.TransitionsFrom(state_)) {
    const AnimatorTransition& t = c.transitions[static_cast<size_t>(ti)];
    if (t.from == AnimatorTransition::kAny && t.to == state_) continue;
    const bool blocked = std::any_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& cond) {
      return params_[static_cast<size_t>(cond.parameter)] != cond.value;
    });
    if (!blocked) return false;  // it waits for the clock, or goes next step
  }
  return true;
}

}  // namespace wl
