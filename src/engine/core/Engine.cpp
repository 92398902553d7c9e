/*
 * Drives a world of objects and components through creation, waking, stepping, scene changes and
 * destruction. Each Frame runs pending Starts, then the fixed steps that scaled time allows, then
 * Updates and the subsystems' end of frame, and last a requested scene load. Destruction has two
 * phases: DestroyNow runs the callbacks and marks objects dead, while FlushDestroys purges the
 * lists and frees the memory. Callbacks may add objects and components at almost any point, so the
 * loops that call them go by index or over a copy.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cstdio>

#include "core/Hierarchy.h"

namespace wl {

namespace {
// A function-local static, so registering from another file's static initialiser works whatever
// order the globals are built in.
std::vector<std::function<void()>>& StaticResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
const std::string kEmpty;
}  // namespace

void RegisterStaticReset(std::function<void()> reset) { StaticResets().push_back(std::move(reset)); }
void ResetProcessStatics() {
  for (auto& r : StaticResets()) r();
}

Engine::Engine(EngineOptions opts) : opts_(std::move(opts)), random_(opts_.seed) {
  time_.fixedDeltaTime = opts_.fixedDeltaTime;
  layerNames_ = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  layerNames_.resize(32);
}

Engine::~Engine() {
  // Roots are copied first because OnDisable and OnDestroy may create objects and so grow
  // objects_. These callbacks run while the subsystems still exist.
  std::vector<GameObject*> roots;
  for (GameObject* o : objects_)
    if (!o->parent()) roots.push_back(o);
  for (GameObject* o : roots) DestroyNow(o);
  moved_.clear();
  movedTaken_.clear();
  trackMoves_ = false;
  for (GameObject* o : objects_) delete o;
  objects_.clear();
  components_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  scheduler_.Clear();
  // Later subsystems may lean on earlier ones; tear down in reverse.
  for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it)
    for (auto& [t, s] : subsystems_)
      if (s.get() == *it) { s.reset(); break; }
}

void Engine::Log(const std::string& msg) const {
  if (opts_.log) opts_.log(msg);
  else std::fprintf(stderr, "windloft: %s\n", msg.c_str());
}

// ---- Objects -------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  auto* o = new GameObject(*this, std::move(name));
  o->serial_ = nextSerial_++;
  objects_.push_back(o);
  // In a batch the object is marked pendingWake_, which keeps Attach from waking its components
  // until the outermost Batch ends.
  if (batchDepth_ > 0) {
    o->pendingWake_ = true;
    batchObjects_.push_back(o);
  }
  if (parent) {
    o->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&o->transform_);
    ++detail::hierarchyEpoch;
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    o->activeInHierarchy_ = true;
  }
  return *o;
}

Engine::Batch::Batch(Engine& e) : e_(e) { ++e_.batchDepth_; }

Engine::Batch::~Batch() {
  // Batches nest, and only the outermost wakes the objects. All marks are cleared before the first
  // Wake, so an Awake that attaches a component to a later object of the batch has it enabled at
  // once.
  if (--e_.batchDepth_ > 0) return;
  std::vector<GameObject*> objs;
  objs.swap(e_.batchObjects_);
  if (abandoned_) return;
  for (GameObject* o : objs) o->pendingWake_ = false;
  for (GameObject* o : objs)
    if (!o->dead_ && o->activeInHierarchy()) e_.Wake(o);
}

void Engine::Batch::Abandon() {
  abandoned_ = true;
  std::vector<GameObject*> objs = e_.batchObjects_;
  // Roots go first, newest to oldest, each taking its subtree along; the second loop catches
  // objects hung under a parent from before the batch. Objects of the batch were not woken yet, so
  // their components hear no OnDestroy.
  for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
    (*it)->pendingWake_ = false;
    if (!(*it)->dead_ && !(*it)->parent()) e_.DestroyNow(*it);
  }
  for (GameObject* o : objs)
    if (!o->dead_) e_.DestroyNow(o);
  e_.batchObjects_.clear();
  e_.FlushDestroys();
}

void Engine::Wake(GameObject* o) {
  // An Awake or OnEnable may destroy the object, switch it off or attach more components, hence
  // the check before each one and the loop by index.
  Handle<GameObject> alive(o);
  for (size_t i = 0; i < o->components_.size(); ++i) {
    if (!alive || !o->activeInHierarchy()) return;
    EnableComponent(*o->components_[i]);
  }
}

// Repeated calls do no harm: each flag is set before its callback, so Awake runs once and OnEnable
// once per enabling. Awake runs even with enabled_ false; OnEnable and Start wait until the
// component is enabled on an active object.
void Engine::EnableComponent(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (!c.enabled_ || !c.owner_->activeInHierarchy() || c.owner_->dead_) return;
  if (!c.onEnableDone_) {
    c.onEnableDone_ = true;
    c.OnEnable();
  }
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
}

void Engine::DisableComponent(Component& c) {
  // OnDisable is paired with an earlier OnEnable. A queued Start stays queued; RunPendingStarts
  // drops it if the component is still off, and the next EnableComponent queues it again.
  if (!c.onEnableDone_) return;
  c.onEnableDone_ = false;
  c.OnDisable();
}

void Engine::Activate(std::vector<GameObject*>& changed, bool on) {
  for (GameObject* o : changed) {
    if (o->pendingWake_ || o->dead_) continue;
    if (on) {
      if (o->activeInHierarchy()) Wake(o);
    } else {
      scheduler_.StopOnObject(o);
      for (size_t i = 0; i < o->components_.size(); ++i) DisableComponent(*o->components_[i]);
    }
  }
}

void Engine::RunPendingStarts() {
  // A Start may enable further components; the swap lets them queue, and the outer loop starts
  // them in the same call.
  while (!startQueue_.empty()) {
    std::vector<Component*> q;
    q.swap(startQueue_);
    for (Component* c : q) {
      c->startQueued_ = false;
      if (c->started_ || c->owner_->dead_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::Destroy(GameObject& o) {
  if (o.destroyRequested_) return;
  // Marks the whole subtree now, so lookups and updates skip it at once, but queues only the top
  // object: DestroyNow collects the rest itself at the next flush.
  std::vector<GameObject*> stack{&o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->destroyRequested_ = true;
    for (Transform* ch : g->transform_.children_) stack.push_back(&ch->owner_);
  }
  destroyQueue_.push_back(&o);
}

void Engine::KeepOnLoad(GameObject& o) {
  GameObject* root = &o;
  while (root->parent()) root = root->parent();
  // UnloadScene picks its victims among the roots, so the mark has to sit there.
  root->kept_ = true;
}

// Works in three passes over the subtree, parents before children: disable everything, then
// OnDestroy, then mark dead. So an OnDestroy can still reach the rest of the subtree before it is
// marked dead. The objects stay allocated until FlushDestroys.
void Engine::DestroyNow(GameObject* root) {
  if (root->dead_) return;
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->dead_) continue;
    subtree.push_back(g);
    auto& ch = g->transform_.children_;
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->owner_);
  }
  for (GameObject* g : subtree) {
    g->destroyRequested_ = true;
    scheduler_.StopOnObject(g);
    for (size_t i = 0; i < g->components_.size(); ++i) DisableComponent(*g->components_[i]);
  }
  for (GameObject* g : subtree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      if (c.awoken_) c.OnDestroy();
    }
  }
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) {
      EachSubsystem([&](Subsystem& s) { s.ComponentDestroyed(*c); });
      scheduler_.StopOwnedBy(c.get());
      c->Kill();
    }
    g->dead_ = true;
    g->Kill();
    anyDead_ = true;
  }
  root->transform_.Detach();
}

void Engine::FlushDestroys() {
  // OnDestroy may request more destruction, so this runs until the queue stays empty.
  while (!destroyQueue_.empty()) {
    std::vector<GameObject*> q;
    q.swap(destroyQueue_);
    for (GameObject* o : q) DestroyNow(o);
  }
  if (!anyDead_) return;
  anyDead_ = false;
  // The predicates read the owner, so the lists are purged before the objects are deleted.
  auto dead = [](Component* c) { return c->owner_->dead_; };
  std::erase_if(startQueue_, dead);
  std::erase_if(components_, dead);
  std::erase_if(fixedUpdaters_, dead);
  std::erase_if(updaters_, dead);
  std::erase_if(moved_, [](Transform* t) { return t->owner_.dead_; });
  std::erase_if(movedTaken_, [](Transform* t) { return t->owner_.dead_; });
  // A partition rather than erase_if, as the dead pointers are still needed for the delete;
  // stable, as the lookups return the first match in creation order.
  auto firstDead = std::stable_partition(objects_.begin(), objects_.end(), [](GameObject* o) { return !o->dead_; });
  for (auto it = firstDead; it != objects_.end(); ++it) delete *it;
  objects_.erase(firstDead, objects_.end());
}

void Engine::TrackMovedTransforms(bool on) {
  trackMoves_ = on;
  if (on) return;
  for (Transform* t : moved_) t->noted_ = false;
  moved_.clear();
  movedTaken_.clear();
}

// The list holds until the next call, which clears it; dead transforms drop out of it in
// FlushDestroys. With noted_ cleared, a transform that moves again enters the next list.
const std::vector<Transform*>& Engine::TakeMovedTransforms() {
  movedTaken_.clear();
  movedTaken_.swap(moved_);
  for (Transform* t : movedTaken_) t->noted_ = false;
  return movedTaken_;
}

// ---- Lookups -----------------------------------------------------------------

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (GameObject* o : objects_)
    if (!o->destroyRequested_ && o->activeInHierarchy() && o->tag_ == tag) return o;
  return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : objects_)
    if (!o->destroyRequested_ && o->activeInHierarchy() && o->tag_ == tag) out.push_back(o);
  return out;
}

GameObject* Engine::FindIncludingInactive(std::string_view path) const {
  // "Canvas/Panel/Text" looks for a root named "Canvas" and resolves "Panel/Text" below it, going
  // on to the next root of that name if this fails. A name without a slash matches at any depth.
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (GameObject* o : objects_) {
    if (o->destroyRequested_ || o->name_ != first) continue;
    if (slash == std::string_view::npos) return o;
    if (o->parent()) continue;  // a path starts at a root
    if (GameObject* g = o->Find(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

GameObject* Engine::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (GameObject* o : objects_) {
    if (o->destroyRequested_ || o->name_ != first) continue;
    if (slash == std::string_view::npos) {
      if (o->activeInHierarchy()) return o;
      continue;
    }
    if (o->parent()) continue;
    GameObject* g = o->Find(path.substr(slash + 1));
    if (g && g->activeInHierarchy()) return g;
  }
  return nullptr;
}

bool Engine::SendMessage(std::string_view objectName, std::string_view method, std::string_view arg) {
  GameObject* o = Find(objectName);
  return o && o->SendMessage(method, arg);
}

// ---- Scenes ------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder build) {
  scenes_[std::move(name)] = [build = std::move(build)] { return build; };
}

void Engine::RegisterScenePrepared(std::string name, std::function<SceneBuilder()> prepare) {
  scenes_[std::move(name)] = std::move(prepare);
}

bool Engine::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

bool Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    const std::string msg = "cannot load scene \"" + std::string(name) + "\": no such scene; staying in \"" +
                            sceneName_ + "\"";
    Log(msg);
    if (onSceneRefused) onSceneRefused(std::string(name));
    return false;
  }
  // Only noted here: the load happens at the end of Frame, and a second request before then
  // replaces the first.
  pendingScene_ = std::string(name);
  hasPendingScene_ = true;
  return true;
}

void Engine::UnloadScene() {
  EachSubsystem([&](Subsystem& s) { s.SceneUnloading(); });
  FlushDestroys();
  std::vector<GameObject*> roots;
  for (GameObject* o : objects_)
    if (!o->parent() && !o->kept_) roots.push_back(o);
  for (GameObject* o : roots) DestroyNow(o);
  FlushDestroys();
}

void Engine::LoadSceneNow(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    LoadScene(name);  // reports the refusal
    return;
  }
  SceneBuilder build = it->second();  // may throw: the current scene is untouched
  UnloadScene();
  sceneName_ = std::string(name);
  // The load count enters the Stream keys, so loading the same scene again gives other keys, and
  // the use counts can start afresh.
  ++sceneLoads_;
  streamUses_.clear();
  // Objects wake when this goes out of scope, with the scene complete, so an Awake can find
  // objects built after its own.
  Batch batch(*this);
  try {
    build(*this);
  } catch (...) {
    batch.Abandon();
    throw;
  }
}

void Engine::PerformPendingLoad() {
  if (!hasPendingScene_) return;
  // Cleared before loading, so a LoadScene called from an Awake counts as a new request, served at
  // the end of the next frame.
  hasPendingScene_ = false;
  const std::string name = std::move(pendingScene_);
  try {
    LoadSceneNow(name);
  } catch (const std::exception& e) {
    Log("cannot load scene \"" + name + "\": " + e.what());
    if (onSceneRefused) onSceneRefused(name);
  }
}

// ---- Stepping ----------------------------------------------------------------

void Engine::StepFixed() {
  RunPendingStarts();
  time_.time += time_.fixedDeltaTime;
  ++time_.fixedStepCount;
  inStep_ = true;
  // Components attached during the loop lie beyond n and wait for the next step.
  const size_t n = fixedUpdaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = fixedUpdaters_[i];
    if (c->started_ && !c->owner_->destroyRequested_ && c->isActiveAndEnabled()) c->FixedUpdate();
  }
  scheduler_.Tick(time_.time);
  EachSubsystem([&](Subsystem& s) { s.Simulate(time_.fixedDeltaTime); });
  EachSubsystem([&](Subsystem& s) { s.Dispatch(); });
  inStep_ = false;
  FlushDestroys();
}

void Engine::Frame(float dt) {
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  ++time_.frameCount;
  EachSubsystem([&](Subsystem& s) { s.BeginFrame(dt); });
  RunPendingStarts();
  FlushDestroys();
  if (!appPaused_) {
    const double step = time_.fixedDeltaTime;
    // With a step of 0.02 and 0.05 on hand, two steps run and 0.01 is carried over. The 1e-9 keeps
    // rounding from delaying a step that is due; a negative timeScale counts as 0. A requested
    // scene load ends the loop early.
    accumulator_ += static_cast<double>(dt) * std::max(0.f, time_.timeScale);
    int steps = 0;
    while (accumulator_ + 1e-9 >= step && steps < time_.maxStepsPerFrame && !hasPendingScene_) {
      accumulator_ -= step;
      StepFixed();
      ++steps;
    }
    // A long stall (a debugger, a slow disk) must not turn into a burst of catch-up steps.
    if (steps == time_.maxStepsPerFrame && accumulator_ > step) accumulator_ = 0;
    if (hasPendingScene_) accumulator_ = 0;
  }
  RunPendingStarts();
  const size_t n = updaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (c->started_ && !c->owner_->destroyRequested_ && c->isActiveAndEnabled()) c->Update(dt);
  }
  FlushDestroys();
  EachSubsystem([&](Subsystem& s) { s.EndFrame(dt); });
  FlushDestroys();
  // Last, when the component callbacks of this frame are done, because a load deletes objects.
  PerformPendingLoad();
}

// ---- Application -------------------------------------------------------------

void Engine::SetApplicationPaused(bool paused) {
  if (appPaused_ == paused) return;
  appPaused_ = paused;
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c->owner_->dead_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  }
}

void Engine::NotifyQuit() {
  if (quitNotified_) return;
  quitNotified_ = true;
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c->owner_->dead_ && c->awoken_ && c->owner_->activeInHierarchy()) c->OnApplicationQuit();
  }
}

// ---- Layers & subsystems -----------------------------------------------------

void Engine::SetLayerNames(std::vector<std::string> names) {
  // Keeps the table at 32 entries, as LayerName relies on: shorter lists are padded with empty
  // names, longer ones cut.
  names.resize(32);
  layerNames_ = std::move(names);
}

int Engine::LayerFromName(std::string_view name) const {
  if (name.empty()) return -1;
  for (size_t i = 0; i < layerNames_.size(); ++i)
    if (layerNames_[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& Engine::LayerName(int layer) const {
  return layer >= 0 && layer < 32 ? layerNames_[static_cast<size_t>(layer)] : kEmpty;
}

void Engine::AddSubsystem(std::type_index t, std::unique_ptr<Subsystem> s) {
  Subsystem* raw = s.get();
  auto& slot = subsystems_[t];
  // A subsystem of the same type is replaced: its raw pointers must go before the assignment below
  // deletes it.
  if (slot) {
    std::erase(ordered_, slot.get());
    std::erase(creationOrder_, slot.get());
  }
  slot = std::move(s);
  creationOrder_.push_back(raw);
  ordered_.push_back(raw);
  ++subsystemsVersion_;
  // Stable, so subsystems with equal order() run in the order they were added.
  std::stable_sort(ordered_.begin(), ordered_.end(),
                   [](Subsystem* a, Subsystem* b) { return a->order() < b->order(); });
}

}  // namespace wl
