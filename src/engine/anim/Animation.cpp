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
  if (!parkedAnimators_.empty()) {
    // What a running animator reads each step: a parked one whose speed or
    // controller was written, or whose steps change length, is called again.
    for (size_t i = parkedAnimators_.size(); i-- > 0;) {
      Animator* a = parkedAnimators_[i];
      if (dt != parkedAnimatorDt_ || a->speed != a->parkedSpeed_ || a->controller != a->loadedPath_) a->Unpark();
    }
  }
  ++passes_;
  iterating_ = true;
  // Members, not locals: an event may enable another animator and grow the
  // list (those join from the next step), or call a parked one back into its
  // place, which moves those after it.
  inAnimators_ = true;
  animatorLimitSeq_ = nextAnimatorSeq_;
  animatorCursorSeq_ = 0;
  animatorEnd_ = animators_.size();
  for (animatorCursor_ = 0; animatorCursor_ < animatorEnd_; ++animatorCursor_) {
    Animator* a = animators_[animatorCursor_];
    if (!a) continue;
    animatorCursorSeq_ = a->seq_;
    if (a->isActiveAndEnabled() && !a->gameObject().destroyRequested()) a->Tick(dt);
  }
  inAnimators_ = false;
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

/// Puts `item` back in `list` at its place in `seq` order. During a walk
/// (`walking`), one before the cursor is passed over in this walk, as it was;
/// one after it still comes, if it came before the walk's last.
template <class T>
void Animation::InsertInOrder(std::vector<T*>& list, T* item, bool walking, size_t& cursor, size_t& end, uint64_t limitSeq) {
  if (item->inList_) return;
  item->inList_ = true;
  size_t at = list.size();
  while (at > 0 && (!list[at - 1] || list[at - 1]->seq_ > item->seq_)) --at;
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
  if (!walking) return;
  if (at <= cursor) {
    ++cursor;
    ++end;
  } else if (item->seq_ < limitSeq) {
    ++end;
  }
}

/// Takes the one under the cursor out of the walk and into `parked`.
template <class T>
void Animation::ParkAtCursor(std::vector<T*>& list, size_t cursor, T& item, std::vector<T*>& parked) {
  list[cursor] = nullptr;
  item.inList_ = false;
  item.parked_ = true;
  item.parkedIndex_ = parked.size();
  parked.push_back(&item);
}

template <class T>
void Animation::TakeOutOfParked(std::vector<T*>& parked, T& item) {
  if (!item.parked_) return;
  item.parked_ = false;
  T* last = parked.back();
  parked[item.parkedIndex_] = last;
  last->parkedIndex_ = item.parkedIndex_;
  parked.pop_back();
}

void Animation::Add(Animator* a) {
  a->seq_ = nextAnimatorSeq_++;
  a->inList_ = true;
  animators_.push_back(a);
}

void Animation::Insert(Animator* a) {
  InsertInOrder(animators_, a, inAnimators_, animatorCursor_, animatorEnd_, animatorLimitSeq_);
}

void Animation::Park(Animator& a, float stepDt) {
  ParkAtCursor(animators_, animatorCursor_, a, parkedAnimators_);
  a.parkedSpeed_ = a.speed;
  parkedAnimatorDt_ = stepDt;
}

void Animation::Unpark(Animator& a) { TakeOutOfParked(parkedAnimators_, a); }

uint64_t Animation::AnimatorPassesFor(uint64_t seq) const {
  if (!iterating_ || !inAnimators_) return passes_;
  return seq > animatorCursorSeq_ && seq < animatorLimitSeq_ ? passes_ - 1 : passes_;
}

void Animation::Add(SimpleAnimation* s) {
  s->seq_ = nextSeq_++;
  s->inList_ = true;
  simples_.push_back(s);
}

void Animation::Insert(SimpleAnimation* s) { InsertInOrder(simples_, s, inSimples_, cursor_, end_, limitSeq_); }

void Animation::Park(SimpleAnimation& s, float dt) {
  ParkAtCursor(simples_, cursor_, s, parked_);
  parkedDt_ = dt;
}

void Animation::Unpark(SimpleAnimation& s) { TakeOutOfParked(parked_, s); }

uint64_t Animation::PassesFor(uint64_t seq) const {
  if (!iterating_) return passes_;
  // The simple animations are called after every animator, in `seq` order.
  if (!inSimples_) return passes_ - 1;
  return seq > cursorSeq_ && seq < limitSeq_ ? passes_ - 1 : passes_;
}

void Animation::Remove(Component* c) {
  // Emptied in place while a step walks the lists; squeezed out after it.
  for (auto& a : animators_)
    if (a == c) {
      a->inList_ = false;
      a = nullptr;
    }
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
  if (auto* a = dynamic_cast<Animator*>(&c)) a->Unpark();
  Remove(&c);
}

size_t Animation::runningCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }) +
                             std::count_if(simples_.begin(), simples_.end(), [](SimpleAnimation* s) { return s; })) +
         parked_.size() + parkedAnimators_.size();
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
