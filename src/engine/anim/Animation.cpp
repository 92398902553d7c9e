#include <algorithm>

#include "engine/Animation.h"
#include "engine/Assets.h"
#include "anim/ClipPlayback.h"

namespace wl {

void Animation::Simulate(float dt) {
  if (!parked_.empty() && dt != parkedDt_) {
    // Their clocks count steps of the old length: they are called again.
    std::vector<SimpleAnimation*> parked;
    parked.swap(parked_);
    for (SimpleAnimation* s : parked) {
      s->parked_ = false;
      s->playback_->TakeClock();
      Insert(s);
    }
  }
  ++passes_;
  iterating_ = true;
  // Indices, not iterators: an event may enable another animator and grow the
  // list; those join from the next step.
  const size_t na = animators_.size();
  for (size_t i = 0; i < na; ++i) {
    Animator* a = animators_[i];
    if (a && a->isActiveAndEnabled() && !a->gameObject().destroyRequested()) a->Tick(dt);
  }
  // Members, not locals: one put back in the order during the walk moves
  // those after it.
  inSimples_ = true;
  limitSeq_ = nextSeq_;
  cursorSeq_ = 0;
  end_ = simples_.size();
  for (cursor_ = 0; cursor_ < end_; ++cursor_) {
    SimpleAnimation* s = simples_[cursor_];
    if (!s) continue;
    cursorSeq_ = s->seq_;
    if (s->isActiveAndEnabled() && !s->gameObject().destroyRequested()) s->Tick(dt);
  }
  inSimples_ = false;
  iterating_ = false;
  std::erase(animators_, nullptr);
  std::erase(simples_, nullptr);
}

void Animation::Add(SimpleAnimation* s) {
  s->seq_ = nextSeq_++;
  s->inList_ = true;
  simples_.push_back(s);
}

void Animation::Insert(SimpleAnimation* s) {
  if (s->inList_) return;
  s->inList_ = true;
  size_t at = simples_.size();
  while (at > 0 && (!simples_[at - 1] || simples_[at - 1]->seq_ > s->seq_)) --at;
  simples_.insert(simples_.begin() + static_cast<std::ptrdiff_t>(at), s);
  if (!inSimples_) return;
  if (at <= cursor_) {
    // Before the one being called: passed over in this walk, as it was.
    ++cursor_;
    ++end_;
  } else if (s->seq_ < limitSeq_) {
    ++end_;
  }
}

void Animation::Park(SimpleAnimation& s, float dt) {
  simples_[cursor_] = nullptr;
  s.inList_ = false;
  s.parked_ = true;
  s.parkedIndex_ = parked_.size();
  parked_.push_back(&s);
  parkedDt_ = dt;
}

void Animation::Unpark(SimpleAnimation& s) {
  if (!s.parked_) return;
  s.parked_ = false;
  SimpleAnimation* last = parked_.back();
  parked_[s.parkedIndex_] = last;
  last->parkedIndex_ = s.parkedIndex_;
  parked_.pop_back();
}

uint64_t Animation::PassesFor(uint64_t seq) const {
  if (!iterating_) return passes_;
  // The simple animations are called after every animator, in `seq` order.
  if (!inSimples_) return passes_ - 1;
  return seq > cursorSeq_ && seq < limitSeq_ ? passes_ - 1 : passes_;
}

void Animation::Remove(Component* c) {
  // Emptied in place while a step walks the lists; squeezed out after it.
  for (auto& a : animators_)
    if (a == c) a = nullptr;
  for (auto& s : simples_)
    if (s == c) {
      s->inList_ = false;
      s = nullptr;
    }
  if (!iterating_) {
    std::erase(animators_, nullptr);
    std::erase(simples_, nullptr);
  }
}

void Animation::ComponentDestroyed(Component& c) {
  if (auto* s = dynamic_cast<SimpleAnimation*>(&c)) s->Unpark();
  Remove(&c);
}

size_t Animation::runningCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }) +
                             std::count_if(simples_.begin(), simples_.end(), [](SimpleAnimation* s) { return s; })) +
         parked_.size();
}

std::shared_ptr<const AnimationClip> Animation::LoadClip(const std::string& path) {
  return engine().Get<Assets>().Load<AnimationClip>(path);
}

std::shared_ptr<const PlayableController> Animation::LoadController(const std::string& path) {
  Assets& assets = engine().Get<Assets>();
  auto playable = std::make_shared<PlayableController>();
  playable->path = path;
  playable->controller = assets.Load<AnimatorController>(path);
  const auto& states = playable->controller->states;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].clip.empty()) {
      playable->clips.push_back(nullptr);
      continue;
    }
    try {
      playable->clips.push_back(assets.Load<AnimationClip>(states[i].clip));
    } catch (const ContentError& e) {
      // Name the controller too: the clip path may be the typo.
      throw ContentError(path, "states[" + std::to_string(i) + "] \"" + states[i].name + "\".clip", e.what());
    }
  }
  return playable;
}

}  // namespace wl
