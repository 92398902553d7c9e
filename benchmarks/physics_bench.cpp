// What the engine's physics costs beyond Box2D itself: one fixed step of a
// level-sized world (300 static colliders, 60 awake dynamic bodies resting in
// piles on them, 100 components, those on bodies hearing their contacts)
// beside the same Box2D world stepped bare. The bare world is a copy of the
// engine's own, body for body and fixture for fixture, so both solve the same
// problem; BM_PhysicsRatio steps the two alternately and reports the ratio
// (goal: at most 1.3).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <string>

#include "BareWorld.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "physics/PhysicsInternal.h"

namespace wl {
namespace {

// A body's component: counts what it is told, as a hazard or the character would.
struct Listener : Component {
  int enters = 0, stays = 0, exits = 0, steps = 0;
  float lastNormalY = 0;
  void FixedUpdate() override { ++steps; }
  void OnCollisionEnter(const Collision& c) override {
    ++enters;
    if (!c.contacts.empty()) lastNormalY = c.contacts[0].normal.y;
  }
  void OnCollisionStay(const Collision& c) override {
    ++stays;
    if (!c.contacts.empty()) lastNormalY = c.contacts[0].normal.y;
  }
  void OnCollisionExit(const Collision&) override { ++exits; }
};

// A component on scenery: runs each step, hears nothing.
struct Idler : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

constexpr int kStatics = 300;
constexpr int kDynamics = 60;
constexpr int kComponents = 100;

struct World {
  Engine engine{EngineOptions{.seed = 7, .log = [](const std::string&) {}}};
  std::vector<Listener*> listeners;
  b2World bare{b2Vec2(0, -9.81f)};

  World() {
    // Ground: 200 tiles of 1.5 m in a row; 100 more as steps and ledges above it.
    for (int i = 0; i < kStatics; ++i) {
      GameObject& o = engine.CreateObject("Static" + std::to_string(i));
      auto& box = o.AddComponent<BoxCollider>();
      if (i < 200) {
        o.transform().SetPosition({static_cast<float>(i) * 1.5f, -0.5f});
        box.SetSize({1.5f, 1});
      } else {
        const int k = i - 200;
        o.transform().SetPosition({static_cast<float>(k) * 3.f + 0.75f, 4.f + static_cast<float>(k % 3)});
        box.SetSize({1.f, 0.3f});
      }
    }
    // Twelve piles of five: boxes and circles on the ground, touching the
    // ground and each other.
    for (int i = 0; i < kDynamics; ++i) {
      const int pile = i / 5, level = i % 5;
      GameObject& o = engine.CreateObject("Dynamic" + std::to_string(i));
      o.transform().SetPosition({static_cast<float>(pile) * 20.f + 3.f + (level % 2) * 0.1f,
                                 0.4f + static_cast<float>(level) * 0.8f});
      o.AddComponent<Body>();
      if (level == 4) {
        o.AddComponent<CircleCollider>().SetRadius(0.4f);
      } else {
        o.AddComponent<BoxCollider>().SetSize({0.8f, 0.8f});
      }
      listeners.push_back(&o.AddComponent<Listener>());
    }
    for (int i = 0; i < kComponents - kDynamics; ++i)
      engine.Find("Static" + std::to_string(i * 7))->AddComponent<Idler>();

    b2World& w = engine.Get<Physics>().impl().world;
    // Resting piles would fall asleep within a second, and a sleeping world
    // costs nothing to step; both worlds stay awake so the figure is of work.
    w.SetAllowSleeping(false);
    for (int i = 0; i < 50; ++i) engine.StepFixed();  // settle, and every contact has begun
    bench::CopyWorld(w, bare);
  }

  int awakeDynamics() const {
    int n = 0;
    for (const b2Body* b = engine_world().GetBodyList(); b; b = b->GetNext())
      n += b->GetType() == b2_dynamicBody && b->IsAwake();
    return n;
  }
  int contacts() const {
    int n = 0;
    for (const b2Contact* c = engine_world().GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
    return n;
  }
  const b2World& engine_world() const { return const_cast<Engine&>(engine).Get<Physics>().impl().world; }
  void StepBare() { bare.Step(0.02f, 8, 3); }
};

void Counters(benchmark::State& state, const World& w) {
  state.counters["awake"] = w.awakeDynamics();
  state.counters["contacts"] = w.contacts();
  long events = 0;
  for (const Listener* l : w.listeners) events += l->enters + l->stays + l->exits;
  state.counters["eventsPerStep"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsEngineStep(benchmark::State& state) {
  World w;
  for (Listener* l : w.listeners) l->enters = l->stays = l->exits = 0;
  for (auto _ : state) w.engine.StepFixed();
  Counters(state, w);
}
BENCHMARK(BM_PhysicsEngineStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsBareStep(benchmark::State& state) {
  World w;
  for (auto _ : state) w.StepBare();
}
BENCHMARK(BM_PhysicsBareStep)->Unit(benchmark::kMicrosecond);

// Both in one loop, alternating, so that a busy neighbour on the machine
// slows both alike; reports engineUs, bareUs and ratio.
void BM_PhysicsRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  World w;
  double engineNs = 0, bareNs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    w.engine.StepFixed();
    auto t1 = Clock::now();
    w.StepBare();
    auto t2 = Clock::now();
    engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engineUs"] = engineNs / n / 1000;
  state.counters["bareUs"] = bareNs / n / 1000;
  state.counters["ratio"] = bareNs > 0 ? engineNs / bareNs : 0;
  state.counters["awake"] = w.awakeDynamics();
  state.counters["contacts"] = w.contacts();
}
BENCHMARK(BM_PhysicsRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wl
