/*
 * Runs scripted steps over time: a Sequence is a list of waits, conditions and actions built by
 * chained calls, and Scheduler::Tick moves each one through its list. The Stop methods only mark a
 * sequence; Tick erases the marked ones after its loop, so an action may stop any sequence, its
 * own included, without shifting the entries being walked.
 */
#include "engine/Sequence.h"

#include <algorithm>

#include "engine/Component.h"

namespace wl {

Sequence& Sequence::Wait(float seconds) {
  items_.push_back({Item::kWait, seconds, {}, {}});
  return *this;
}
Sequence& Sequence::WaitUntil(std::function<bool()> cond) {
  items_.push_back({Item::kUntil, 0, std::move(cond), {}});
  return *this;
}
Sequence& Sequence::Then(std::function<void()> action) {
  items_.push_back({Item::kAction, 0, {}, std::move(action)});
  return *this;
}

// The returned reference survives growth of running_, because each sequence has its own
// allocation, but not the Tick that erases it. Steps must be added before the next Tick, which
// drops a sequence that is still empty.
Sequence& Scheduler::Start(Component& owner, double now) {
  auto s = std::make_unique<Sequence>();
  s->id_ = nextId_++;
  s->owner_ = &owner;
  s->object_ = &owner.gameObject();
  s->stepStart_ = now;
  running_.push_back(std::move(s));
  return *running_.back();
}

void Scheduler::Stop(uint64_t id) {
  for (auto& s : running_)
    if (s->id_ == id) s->stopped_ = true;
}

// Sequences whose owner no longer exists are marked as well.
void Scheduler::StopOwnedBy(const Component* owner) {
  for (auto& s : running_)
    if (s->owner_.get() == owner || !s->owner_) s->stopped_ = true;
}

void Scheduler::StopOnObject(const GameObject* object) {
  for (auto& s : running_)
    if (s->object_ == object) s->stopped_ = true;
}

void Scheduler::Tick(double now) {
  // Float sums of the fixed step drift; a wait that is due within this much is due.
  constexpr double kSlack = 1e-6;
  const size_t n = running_.size();  // sequences started during the tick wait for the next
  for (size_t i = 0; i < n; ++i) {
    Sequence* s = running_[i].get();
    // Passes through as many ready steps as it can in one tick, stopping at the first wait or
    // condition that does not hold yet.
    while (!s->stopped_ && s->owner_ && s->next_ < s->items_.size()) {
      Sequence::Item& it = s->items_[s->next_];
      if (it.kind == Sequence::Item::kWait) {
        if (now + kSlack < s->stepStart_ + it.seconds) break;
      } else if (it.kind == Sequence::Item::kUntil) {
        if (!it.cond()) break;
      } else {
        ++s->next_;
        // The next wait counts from this tick, not from the moment the previous step fell due.
        s->stepStart_ = now;
        auto action = it.action;  // the action may start sequences and grow running_
        action();
        s = running_[i].get();
        continue;
      }
      ++s->next_;
      s->stepStart_ = now;
    }
    if (!s->owner_ || s->next_ >= s->items_.size()) s->stopped_ = true;
  }
  running_.erase(std::remove_if(running_.begin(), running_.end(),
                                [](const std::unique_ptr<Sequence>& s) { return s->stopped_; }),
                 running_.end());
}

}  // namespace wl
