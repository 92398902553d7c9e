/*
 * Plays the game at random while counting what it did and how much memory the process holds.
 * BeforeFrame drives it: it notes the scene and the memory, lets go of presses whose time is up,
 * ends a pause that is over, and calls Act once the next random moment has come. Act draws one
 * number to choose the kind of action and takes its targets from Touchable. Holds and pauses
 * outlast the frame that starts them, so held_ and resumeAt_ carry them to the later call that
 * ends them.
 */
#include "app/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Ads.h"
#include "engine/Assets.h"
#include "engine/Input.h"
#include "engine/UI.h"

namespace wl::app {

namespace {

// Memory is measured against this mark, once the first scenes have filled
// the caches that are meant to stay.
constexpr double kWarmUpSeconds = 60;

std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// A plain text search in the names of the bound handlers: a quitting handler under another name
// would not be noticed here.
bool Quits(const std::vector<std::string>& bindings) {
  for (const auto& b : bindings)
    if (b.find("OnExitButtonClick") != std::string::npos || b.find("Quit()") != std::string::npos) return true;
  return false;
}

// Whether a pointer can press `o`: it takes presses, nothing switched off
// stands in the way, and it does not end the application.
bool Pressable(const GameObject& o) {
  // The first of the three components found decides alone: an object with a Button is not looked
  // at as a Toggle or an EventTrigger.
  if (auto* b = o.GetComponent<Button>()) {
    if (!b->IsInteractable() || Quits(b->onClick.bindings)) return false;
    return true;
  }
  if (auto* t = o.GetComponent<Toggle>()) return t->IsInteractable();
  if (auto* t = o.GetComponent<EventTrigger>())
    return t->isActiveAndEnabled() && !Quits(t->onPointerDown.bindings) && !Quits(t->onPointerUp.bindings);
  return false;
}

}  // namespace

double ResidentMb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long size = 0, resident = 0;
  const int n = std::fscanf(f, "%ld %ld", &size, &resident);
  std::fclose(f);
  if (n != 2) return 0;
  // The second field counts pages, not bytes: 25600 pages of 4096 bytes make 100 MB.
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::vector<std::string> Soak::SceneFiles(Engine& engine) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(engine.Get<Assets>().PathOf("scenes"), ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // A directory is listed in no fixed order; Act picks scenes by index, so without sorting the
  // same seed could load different ones.
  std::sort(names.begin(), names.end());
  return names;
}

Soak::Soak(Engine& engine, uint64_t seed, std::vector<std::string> scenes)
    : engine_(engine), rng_(seed * 0x9E3779B97F4A7C15ull + 1), scenes_(std::move(scenes)) {
  rssStartMb_ = rssPeakMb_ = ResidentMb();
}

double Soak::Now() const { return engine_.time().unscaledTime; }

// The distribution takes a rate, hence the inverse: a mean of 0.25 s is a rate of 4 a second.
double Soak::Exp(double mean) { return std::exponential_distribution<double>(1.0 / mean)(rng_); }

std::vector<GameObject*> Soak::Touchable() const {
  auto& ui = engine_.Get<UI>();
  std::vector<GameObject*> out;
  for (GameObject* o : engine_.objects()) {
    if (!o->activeInHierarchy() || !Pressable(*o)) continue;
    const PixelRect r = ui.PixelRectOf(*o);
    if (r.w <= 0 || r.h <= 0) continue;
    // A finger lands where the object shows; whatever is on top there gets it.
    const GameObject* hit = ui.HitTest({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    while (hit && hit != o) hit = hit->parent();
    if (hit == o) out.push_back(o);
  }
  return out;
}

void Soak::BeforeFrame() {
  const double now = Now();
  const std::string& scene = engine_.activeSceneName();
  // Only a change of name counts as an arrival, so loading the scene already shown adds to loads_
  // but not here.
  if (scene != lastScene_) {
    ++scenesSeen_[scene];
    lastScene_ = scene;
  }
  const double rss = ResidentMb();
  rssPeakMb_ = std::max(rssPeakMb_, rss);
  if (!warm_ && now >= kWarmUpSeconds) {
    warm_ = true;
    rssWarmMb_ = rss;
  }

  auto& ui = engine_.Get<UI>();
  // Erasing moves the next entry into place i, so the index advances only when nothing was erased.
  // This runs before the pause check, so holds also end in the background.
  for (size_t i = 0; i < held_.size();) {
    if (held_[i].until <= now) {
      ui.ReleaseByPath(held_[i].path);
      held_.erase(held_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  if (resumeAt_ >= 0) {
    if (now < resumeAt_) return;  // in the background, nobody touches anything
    engine_.SetApplicationPaused(false);
    resumeAt_ = -1;
    ++counts_["resume"];
  }
  while (nextAction_ <= now && resumeAt_ < 0) {
    Act();
    // Counted from now, not from the moment missed, so a slow frame is not followed by a burst of
    // actions.
    nextAction_ = now + Exp(0.25);
  }
}

void Soak::Act() {
  auto& in = engine_.Get<Input>();
  auto& ui = engine_.Get<UI>();
  std::uniform_real_distribution<double> unit(0, 1);
  // One draw picks the action by its band: 20% axis, 10% tilt, 60% touch, 4% pause and the last 6%
  // a scene load.
  const double roll = unit(rng_);

  // While a video plays, the film covers everything: wait for its end or close it.
  if (auto* ads = engine_.TryGet<RewardedVideos>(); ads && ads->showing()) {
    if (roll < 0.1) {
      ads->ClickClose();
      ++counts_["videoClosed"];
    }
    return;
  }

  if (roll < 0.2) {
    static constexpr float kAxis[] = {-1, -0.5f, 0, 0.5f, 1};
    const float v = unit(rng_) < 0.7 ? kAxis[rng_() % 5] : static_cast<float>(unit(rng_) * 2 - 1);
    in.SetRawAxis(v);
    ++counts_["axis"];
  } else if (roll < 0.3) {
    in.SetAccelerationX(static_cast<float>(unit(rng_) * 2 - 1));
    ++counts_["tilt"];
  } else if (roll < 0.9) {
    const auto targets = Touchable();
    if (targets.empty()) {
      ++counts_["nothingToTouch"];
      return;
    }
    GameObject* o = targets[rng_() % targets.size()];
    // The path is kept rather than the pointer, since the object may be gone by the time the hold
    // ends.
    const std::string path = PathOf(*o);
    if (unit(rng_) < 0.5) {
      if (ui.ClickByPath(path)) ++counts_["click"];
    } else if (ui.PressByPath(path)) {
      held_.push_back({path, Now() + 0.05 + unit(rng_) * 1.5});
      ++counts_["hold"];
    }
  } else if (roll < 0.94) {
    engine_.SetApplicationPaused(true);
    resumeAt_ = Now() + 0.1 + unit(rng_) * 2;
    ++counts_["pause"];
  } else if (!scenes_.empty()) {
    // The start screen most often, as players return there; then any scene.
    const bool home = unit(rng_) < 0.5 && std::find(scenes_.begin(), scenes_.end(), "StartScreen") != scenes_.end();
    const std::string& name = home ? std::string("StartScreen") : scenes_[rng_() % scenes_.size()];
    // Holds are let go while their scene is still there, so none is carried into the next one.
    for (const Held& h : held_) ui.ReleaseByPath(h.path);
    held_.clear();
    if (engine_.LoadScene(name)) ++loads_[name];
  }
}

nlohmann::ordered_json Soak::Summary() const {
  nlohmann::ordered_json j;
  j["seconds"] = Now();
  j["actions"] = counts_;
  j["loads"] = loads_;
  j["scenes"] = scenesSeen_;
  const double end = ResidentMb();
  j["rssStartMb"] = rssStartMb_;
  // Before the warm-up mark there is nothing to measure growth against, so a short run leaves both
  // fields out.
  if (warm_) j["rssWarmMb"] = rssWarmMb_;
  j["rssEndMb"] = end;
  j["rssPeakMb"] = rssPeakMb_;
  if (warm_) j["rssGrowthMb"] = end - rssWarmMb_;
  return j;
}

}  // namespace wl::app
