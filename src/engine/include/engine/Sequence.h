#pragma once
// Timed sequences: a list of waits and actions that the engine runs on the
// main thread during fixed steps. Waits are in scaled game time, so a paused
// game (time scale 0) holds them. A sequence ends when its object is
// deactivated or destroyed, or when its component is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Handle.h"

namespace wl {

class Component;
class GameObject;

class Sequence {
 public:
  /// Waits `seconds` of game time from the moment the previous step finished.
  Sequence& Wait(float seconds);
  /// Checks `cond` once per fixed step until it holds.
  Sequence& WaitUntil(std::function<bool()> cond);
  /// Runs `action` when reached.
  Sequence& Then(std::function<void()> action);
  uint64_t id() const { return id_; }

 private:
  friend class Scheduler;
  struct Item {
    enum Kind { kWait, kUntil, kAction } kind;
    float seconds = 0;
    std::function<bool()> cond;
    std::function<void()> action;
  };
  uint64_t id_ = 0;
  Handle<Component> owner_;
  GameObject* object_ = nullptr;
  std::vector<Item> items_;
  size_t next_ = 0;
  double stepStart_ = 0;  // game time when the current item began
  bool stopped_ = false;
};

/// Owns the running sequences. One per engine.
class Scheduler {
 public:
  Sequence& Start(Component& owner, double now);
  void Stop(uint64_t id);
  void StopOwnedBy(const Component* owner);
  void StopOnObject(const GameObject* object);
  /// Advances every sequence to game time `now`.
  void Tick(double now);
  void Clear() { running_.clear(); }
  size_t size() const { return running_.size(); }

 private:
  std::vector<std::unique_ptr<Sequence>> running_;
  uint64_t nextId_ = 1;
};

}  // namespace wl
