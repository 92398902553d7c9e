#include "anim/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/ContentError.h"
#include "engine/Fields.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

namespace wl {

namespace {

// Game time is a sum of float steps; a key or event due within this much of
// the clock counts as reached, so an event authored at 0.1 s fires on the
// fifth 0.02 s step, not the sixth.
constexpr double kSlack = 1e-5;
// A clip far shorter than a step must not make one step send thousands of events.
constexpr int64_t kMaxPassesPerAdvance = 64;

/// Finds a field by name and kind among the fields a component describes, so
/// that a track can key a component this module does not know (an image's
/// fill amount or colour).
class FieldFinder final : public Fields {
 public:
  enum Kind { kNumber, kText, kColour };
  FieldFinder(const std::string& name, Kind kind) : name_(name), kind_(kind) {}
  void* found = nullptr;

  void Bool(const char*, bool&) override {}
  void Int(const char*, int&) override {}
  void Float(const char* n, float& v) override { Match(n, kNumber, &v); }
  void String(const char* n, std::string& v) override { Match(n, kText, &v); }
  void Vector(const char*, Vec2&) override {}
  void Colour(const char* n, Color& v) override { Match(n, kColour, &v); }
  void Mask(const char*, uint32_t&) override {}
  void FloatList(const char*, std::vector<float>&) override {}
  void StringList(const char*, std::vector<std::string>&) override {}
  void Object(const char*, Handle<GameObject>&) override {}
  void ObjectList(const char*, std::vector<Handle<GameObject>>&) override {}

 protected:
  bool ObjectRef(const char*, Handle<GameObject>&, bool (*)(GameObject&)) override { return false; }

 private:
  void Match(const char* n, Kind k, void* v) {
    if (!found && k == kind_ && name_ == n) found = v;
  }
  const std::string& name_;
  Kind kind_;
};

/// The first component on `go` that describes the field; sets `holder`.
void* FindField(GameObject& go, const std::string& name, FieldFinder::Kind kind, Handle<Component>& holder) {
  for (const auto& c : go.components()) {
    FieldFinder f(name, kind);
    c->Describe(f);
    if (f.found) {
      holder.Reset(c.get());
      return f.found;
    }
  }
  return nullptr;
}

const char* PropertyWord(AnimatedProperty p) {
  switch (p) {
    case AnimatedProperty::kSprite: return "sprite";
    case AnimatedProperty::kCanvasAlpha: return "canvas group";
    case AnimatedProperty::kColorAlpha: return "colour";
    default: return "field";
  }
}

double LocalTime(const AnimationClip& c, double t) {
  const double len = c.length;
  if (!c.loop) return t + kSlack >= len ? len : std::max(0.0, t);
  const double pass = std::floor((t + kSlack) / len);
  return std::max(0.0, t - pass * len);
}

}  // namespace

std::shared_ptr<const AnimationClip> AnsweredEvents(const std::shared_ptr<const AnimationClip>& clip, const GameObject& o,
                                                    const std::vector<std::string>& ignored, const EventReport& report) {
  if (!clip || clip->events.empty()) return clip;
  std::vector<AnimationEvent> kept;
  for (size_t i = 0; i < clip->events.size(); ++i) {
    const AnimationEvent& e = clip->events[i];
    if (std::find(ignored.begin(), ignored.end(), e.function) != ignored.end()) continue;
    if (!AnswersTo(o, e.function)) {
      report(clip->file, "events[" + std::to_string(i) + "].function",
             "no component of \"" + o.name() + "\" has a method \"" + e.function + "\"");
      continue;
    }
    kept.push_back(e);
  }
  if (kept.size() == clip->events.size()) return clip;
  auto copy = std::make_shared<AnimationClip>(*clip);
  copy->events = std::move(kept);
  return copy;
}

void CheckEventsAnswered(const AnimationClip& clip, const GameObject& o, const std::vector<std::string>& ignored) {
  // A view of the caller's clip: nothing is kept, so a borrowed pointer will do.
  const std::shared_ptr<const AnimationClip> view(&clip, [](const AnimationClip*) {});
  AnsweredEvents(view, o, ignored, [](const std::string& file, const std::string& where, const std::string& what) {
    throw ContentError(file, where, what);
  });
}

ClipPlayback::~ClipPlayback() {
  TakeClock();
  Unbind();
}

const std::string& ClipPlayback::Keying::Current() const {
  const double at = playback->clock_ ? LocalTime(*playback->clip_, playback->time()) : local;
  return track->keys[track->KeyAt(at)].sprite;
}

bool ClipPlayback::CanLeaveClock(double dt) const {
  if (!clip_ || !clip_->loop || !clip_->events.empty() || !bound_ || clock_) return false;
  if (bindings_.size() != clip_->tracks.size()) return false;
  for (const Binding& b : bindings_)
    if (!b.lazy || !b.onOwner) return false;
  // The clock it is handed on to counts steps of `dt`: the time must be as many of them.
  return time_ == static_cast<double>(advances_) * dt;
}

void ClipPlayback::LeaveClock(const Clock& clock, double dt) {
  clock_ = &clock;
  clockBase_ = clock.Passes();
  clockDt_ = dt;
}

void ClipPlayback::TakeClock() {
  if (!clock_) return;
  const uint64_t n = ClockSteps();
  advances_ += n;
  time_ = static_cast<double>(advances_) * clockDt_;
  clock_ = nullptr;
  if (n == 0) return;
  const double local = LocalTime(*clip_, time_);
  for (Binding& b : bindings_) {
    b.keying.count += n;
    b.keying.local = local;
  }
}

void ClipPlayback::Unbind() {
  for (Binding& b : bindings_)
    if (b.lazy)
      if (b.holder) static_cast<SpriteName*>(b.field)->Detach(b.keying);
  bindings_.clear();
}

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, double startTime) {
  // The frames keyed lazily are looked up in the clip being let go.
  TakeClock();
  Unbind();
  clip_ = std::move(clip);
  time_ = startTime;
  advances_ = 0;
  fresh_ = true;
  bound_ = false;
  ++serial_;
}

bool ClipPlayback::finished() const {
  return clip_ && !clip_->loop && time() + kSlack >= clip_->length;
}

bool ClipPlayback::StillOurs(const Handle<Component>& self, uint64_t serial) const {
  // `this` lives inside the owner: look at nothing of ours until the handle says it is there.
  return self && serial_ == serial && self->isActiveAndEnabled();
}

void ClipPlayback::Bind(Component& owner) {
  bound_ = true;
  Unbind();
  // Reserved up front: a lazily keyed sprite holds on to its binding's keying.
  bindings_.reserve(clip_->tracks.size());
  GameObject& root = owner.gameObject();
  for (size_t i = 0; i < clip_->tracks.size(); ++i) {
    const AnimationTrack& t = clip_->tracks[i];
    Binding b;
    GameObject* go = t.path.empty() ? &root : root.Find(t.path);
    std::string missing;
    if (!go) {
      missing = "no object \"" + t.path + "\" under \"" + root.name() + "\"";
    } else {
      b.target.Reset(go);
      b.onOwner = go == &root;
      switch (t.property) {
        case AnimatedProperty::kSprite:
          if (auto* sr = go->GetComponent<SpriteRenderer>()) {
            b.holder.Reset(sr);
            b.field = &sr->sprite;
            b.spriteName = true;
            // Two playbacks keying one sprite write it in turn, as they always did.
            b.lazy = sr->sprite.source() == nullptr;
          } else {
            b.field = FindField(*go, "sprite", FieldFinder::kText, b.holder);
          }
          break;
        case AnimatedProperty::kCanvasAlpha:
          if (auto* cg = go->GetComponent<CanvasGroup>()) {
            b.holder.Reset(cg);
            b.field = &cg->alpha;
          }
          break;
        case AnimatedProperty::kColorAlpha:
          if (auto* sr = go->GetComponent<SpriteRenderer>()) {
            b.holder.Reset(sr);
            b.field = &sr->color;
          } else {
            b.field = FindField(*go, "color", FieldFinder::kColour, b.holder);
          }
          break;
        case AnimatedProperty::kField:
          b.field = FindField(*go, t.field, FieldFinder::kNumber, b.holder);
          break;
        default: break;  // the transform and the active flag belong to the object itself
      }
      const bool needsField = t.property == AnimatedProperty::kSprite || t.property == AnimatedProperty::kCanvasAlpha ||
                              t.property == AnimatedProperty::kColorAlpha || t.property == AnimatedProperty::kField;
      if (needsField && !b.field)
        missing = "\"" + go->name() + "\" has no " + PropertyWord(t.property) +
                  (t.property == AnimatedProperty::kField ? " \"" + t.field + "\"" : "") + " to key";
    }
    if (!missing.empty()) {
      // Once per playback object: a state entered every few seconds must not flood the log.
      const std::string msg = clip_->file + ": tracks[" + std::to_string(i) + "]: " + missing + "; the track is skipped";
      if (std::find(warned_.begin(), warned_.end(), msg) == warned_.end()) {
        warned_.push_back(msg);
        owner.engine().Log(msg);
      }
    }
    bindings_.push_back(std::move(b));
    Binding& placed = bindings_.back();
    if (placed.lazy) {
      placed.keying.playback = this;
      placed.keying.track = &t;
      static_cast<SpriteName*>(placed.field)->Attach(placed.keying);
    }
  }
}

bool ClipPlayback::Apply(Component& owner, const AnimationClip& clip, double local, ClipHold& hold) {
  const uint64_t serial = serial_;
  for (size_t i = 0; i < clip.tracks.size() && i < bindings_.size(); ++i) {
    const AnimationTrack& t = clip.tracks[i];
    Binding& b = bindings_[i];
    GameObject* go = b.onOwner ? &owner.gameObject() : b.target.get();
    if (!go) continue;
    const bool holderAlive = b.field && (b.onOwner || b.holder);
    // Each value is written only when it differs: a transform write tells
    // physics the body was moved, and most keys hold still most of the time.
    switch (t.property) {
      case AnimatedProperty::kLocalPosition: {
        const Vec2 v = t.Sample(local);
        if (go->transform().localPosition() != v) go->transform().SetLocalPosition(v);
        break;
      }
      case AnimatedProperty::kLocalRotation: {
        const float v = t.Sample(local).x;
        if (go->transform().localRotation() != v) go->transform().SetLocalRotation(v);
        break;
      }
      case AnimatedProperty::kLocalScale: {
        const Vec2 v = t.Sample(local);
        if (go->transform().localScale() != v) go->transform().SetLocalScale(v);
        break;
      }
      case AnimatedProperty::kActive: {
        const bool on = t.Sample(local).x != 0;
        if (go->activeSelf() != on) {
          hold.Take(*this, owner);
          go->SetActive(on);  // runs OnEnable/OnDisable at once, which may reach back here
          if (!StillOurs(hold.self, serial)) return false;
        }
        break;
      }
      case AnimatedProperty::kSprite: {
        if (b.lazy) {
          // Nothing is written: the name looks the frame up when it is read.
          b.keying.local = local;
          ++b.keying.count;
          break;
        }
        if (!holderAlive) break;
        const std::string& v = t.keys[t.KeyAt(local)].sprite;
        if (b.spriteName) {
          auto* s = static_cast<SpriteName*>(b.field);
          if (!(*s == v)) *s = v;
        } else {
          auto* s = static_cast<std::string*>(b.field);
          if (*s != v) *s = v;
        }
        break;
      }
      case AnimatedProperty::kColorAlpha: {
        if (!holderAlive) break;
        static_cast<Color*>(b.field)->a = t.Sample(local).x;
        break;
      }
      case AnimatedProperty::kCanvasAlpha:
      case AnimatedProperty::kField: {
        if (!holderAlive) break;
        *static_cast<float*>(b.field) = t.Sample(local).x;
        break;
      }
    }
  }
  return true;
}

bool ClipPlayback::Fire(Component& owner, const AnimationClip& clip, double lo, double hi, ClipHold& hold) {
  const bool fresh = fresh_;
  fresh_ = false;
  if (clip.events.empty()) return true;
  const uint64_t serial = serial_;
  GameObject& go = owner.gameObject();
  const double len = clip.length;
  int64_t first = 0, last = 0;
  if (clip.loop) {
    first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(lo / len)));
    last = static_cast<int64_t>(std::floor((hi + kSlack) / len));
    first = std::max(first, last - kMaxPassesPerAdvance);
  }
  for (int64_t k = first; k <= last; ++k) {
    for (const AnimationEvent& e : clip.events) {
      const double at = static_cast<double>(k) * len + e.time;
      if (at > hi + kSlack) break;  // events are in time order
      if (fresh ? at < lo - kSlack : at <= lo + kSlack) continue;
      hold.Take(*this, owner);
      const bool answered = go.SendMessage(e.function, e.arg);
      if (!StillOurs(hold.self, serial)) return false;
      if (!answered) {
        const std::string msg = clip.file + ": event \"" + e.function + "\": no component of \"" + go.name() +
                                "\" answers to it";
        if (std::find(warned_.begin(), warned_.end(), msg) == warned_.end()) {
          warned_.push_back(msg);
          owner.engine().Log(msg);
        }
      }
    }
  }
  return true;
}

void ClipPlayback::ClipHold::Take(const ClipPlayback& playback, Component& owner) {
  if (taken) return;
  taken = true;
  clip = playback.clip_;
  self.Reset(&owner);
}

bool ClipPlayback::Advance(Component& owner, double dt) {
  // Most advances only write values; the clip is held (an event or a switch
  // may swap ours out) and the owner watched only once something calls out.
  const AnimationClip* clip = clip_.get();
  const double lo = time_;
  time_ += dt;
  ++advances_;
  const double hi = time_;
  if (!clip) {
    fresh_ = false;
    return true;
  }
  if (!bound_) Bind(owner);
  ClipHold hold;
  if (!Apply(owner, *clip, LocalTime(*clip, hi), hold)) return false;
  return Fire(owner, *clip, lo, hi, hold);
}

}  // namespace wl
