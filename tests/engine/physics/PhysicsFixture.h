#pragma once
// A small world for physics tests: an engine, helpers that build bodies and
// colliders in one line, and a component that writes down every contact event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace wl::phystest {

/// Writes each contact event as "TriggerEnter Other" / "CollisionStay Other".
class ContactLog : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;  // copies of every collision event, in order
  std::function<void(const std::string&)> onEvent;

  void OnTriggerEnter(Collider& o) override { Note("TriggerEnter", o.gameObject()); }
  void OnTriggerStay(Collider& o) override { Note("TriggerStay", o.gameObject()); }
  void OnTriggerExit(Collider& o) override { Note("TriggerExit", o.gameObject()); }
  void OnCollisionEnter(const Collision& c) override { collisions.push_back(c); Note("CollisionEnter", *c.gameObject); }
  void OnCollisionStay(const Collision& c) override { collisions.push_back(c); Note("CollisionStay", *c.gameObject); }
  void OnCollisionExit(const Collision& c) override { collisions.push_back(c); Note("CollisionExit", *c.gameObject); }

  /// The events since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(events);
    collisions.clear();
    return out;
  }

 private:
  void Note(const char* what, GameObject& other) {
    const std::string e = std::string(what) + " " + other.name();
    events.push_back(e);
    if (onEvent) onEvent(e);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;

  Physics& physics() { return engine.Get<Physics>(); }

  GameObject& Object(const std::string& name, Vec2 pos, int layer = 0, GameObject* parent = nullptr) {
    GameObject& o = engine.CreateObject(name, parent);
    o.SetLayer(layer);
    if (parent) o.transform().SetLocalPosition(pos);
    else o.transform().SetPosition(pos);
    return o;
  }

  /// A body first, so the collider attaches at once.
  Body& AddBody(GameObject& o, BodyType type = BodyType::Dynamic, float gravityScale = 1) {
    Body& b = o.AddComponent<Body>();
    b.SetType(type);
    b.SetGravityScale(gravityScale);
    return b;
  }

  BoxCollider& AddBox(GameObject& o, Vec2 size, bool trigger = false) {
    BoxCollider& c = o.AddComponent<BoxCollider>();
    c.SetSize(size);
    c.SetIsTrigger(trigger);
    return c;
  }

  CircleCollider& AddCircle(GameObject& o, float radius, bool trigger = false) {
    CircleCollider& c = o.AddComponent<CircleCollider>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    return c;
  }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.StepFixed();
  }
};

using Events = std::vector<std::string>;

}  // namespace wl::phystest
