// A whole run from one seed: random draws steer forces, timed sequences and
// objects made and destroyed mid-run, through physics. Two engines side by
// side must agree step for step; a global the engines shared by mistake, or an
// order that follows addresses, would part them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace wl {
namespace {

class Storm : public Component {
 public:
  void Start() override { ScheduleDrop(); }

  void FixedUpdate() override {
    Random& r = engine().random();
    if (balls_.empty()) return;
    Handle<Body>& h = balls_[static_cast<size_t>(r.Range(0, static_cast<int>(balls_.size())))];
    if (h) h->AddForce({r.Range(-15.f, 15.f), r.Range(0.f, 25.f)});
  }

  std::vector<Handle<Body>> balls_;
  int made = 0;

 private:
  void ScheduleDrop() {
    StartSequence().Wait(engine().random().Range(0.02f, 0.2f)).Then([this] {
      Random& r = engine().random();
      GameObject& o = engine().CreateObject("ball" + std::to_string(made++));
      o.transform().SetPosition({r.Range(-4.f, 4.f), r.Range(2.f, 6.f)});
      o.AddComponent<CircleCollider>().SetRadius(r.Range(0.15f, 0.4f));
      balls_.emplace_back(&o.AddComponent<Body>());
      // Now and then one goes, so destroys are part of the run too.
      if (balls_.size() > 6 && r.Value() < 0.3f) {
        Handle<Body> gone = balls_[static_cast<size_t>(r.Range(0, static_cast<int>(balls_.size())))];
        if (gone) engine().Destroy(gone->gameObject());
      }
      ScheduleDrop();
    });
  }
};

struct SeededRun {
  Engine engine;
  Storm* storm = nullptr;
  explicit SeededRun(uint64_t seed) : engine(EngineOptions{.seed = seed, .log = [](const std::string&) {}}) {
    GameObject& ground = engine.CreateObject("ground");
    ground.transform().SetPosition({0, -1});
    ground.AddComponent<BoxCollider>().SetSize({12, 2});
    storm = &engine.CreateObject("storm").AddComponent<Storm>();
  }
  /// Every live ball's pose after this step, in the order they were made.
  std::vector<float> Step() {
    engine.Frame(engine.time().fixedDeltaTime);
    std::vector<float> poses;
    for (const Handle<Body>& h : storm->balls_)
      if (h) {
        poses.push_back(h->transform().position().x);
        poses.push_back(h->transform().position().y);
        poses.push_back(h->transform().rotation());
      }
    return poses;
  }
};

TEST(Determinism, TheSameSeedGivesTheSameRunStepForStepAndAnotherSeedAnother) {
  SeededRun a(42), b(42), c(43);
  bool cParted = false;
  for (int step = 0; step < 300; ++step) {
    const auto pa = a.Step(), pb = b.Step(), pc = c.Step();
    ASSERT_EQ(pa, pb) << "step " << step;
    cParted = cParted || pa != pc;
  }
  // The run did what it says: many balls made, some destroyed on the way.
  const auto& balls = a.storm->balls_;
  const auto alive = std::count_if(balls.begin(), balls.end(), [](const Handle<Body>& h) { return bool(h); });
  EXPECT_GT(a.storm->made, 20);
  EXPECT_GT(alive, 5);
  EXPECT_LT(static_cast<size_t>(alive), balls.size());
  EXPECT_TRUE(cParted);
}

}  // namespace
}  // namespace wl
