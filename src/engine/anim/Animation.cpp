#include <algorithm>

#include "engine/Animation.h"
#include "engine/Assets.h"

namespace wl {

void Animation::Simulate(float dt) {
  iterating_ = true;
  // Indices, not iterators: an event may enable another animator and grow the
  // list; those join from the next step.
  const size_t na = animators_.size();
  for (size_t i = 0; i < na; ++i) {
    Animator* a = animators_[i];
    if (a && a->isActiveAndEnabled() && !a->gameObject().destroyRequested()) a->Tick(dt);
  }
  const size_t ns = simples_.size();
  for (size_t i = 0; i < ns; ++i) {
    SimpleAnimation* s = simples_[i];
    if (s && s->isActiveAndEnabled() && !s->gameObject().destroyRequested()) s->Tick(dt);
  }
  iterating_ = false;
  std::erase(animators_, nullptr);
  std::erase(simples_, nullptr);
}

void Animation::Remove(Component* c) {
  // Emptied in place while a step walks the lists; squeezed out after it.
  for (auto& a : animators_)
    if (a == c) a = nullptr;
  for (auto& s : simples_)
    if (s == c) s = nullptr;
  if (!iterating_) {
    std::erase(animators_, nullptr);
    std::erase(simples_, nullptr);
  }
}

void Animation::ComponentDestroyed(Component& c) { Remove(&c); }

size_t Animation::runningCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }) +
                             std::count_if(simples_.begin(), simples_.end(), [](SimpleAnimation* s) { return s; }));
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
