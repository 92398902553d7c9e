// The step visits a component only for the hooks its class overrides: a class
// that inherits an override still has it, the calls keep the components'
// creation order, components added later or to objects made mid-run join in,
// and destroyed ones leave the lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace wl {
namespace {

std::vector<std::string> gLog;

struct Plain : Component {};
struct Stepper : Component {
  std::string tag;
  void FixedUpdate() override { gLog.push_back("fixed " + tag); }
};
struct InheritsStep : Stepper {};  // no override of its own
struct Framer : Component {
  std::string tag;
  void Update(float) override { gLog.push_back("update " + tag); }
};
struct Listener : Component {
  void OnBecameInvisible() override {}
};

static_assert(GameObject::HooksOf<Plain>() == 0);
static_assert(GameObject::HooksOf<Stepper>() == kHookFixedUpdate);
static_assert(GameObject::HooksOf<InheritsStep>() == kHookFixedUpdate);
static_assert(GameObject::HooksOf<Framer>() == kHookUpdate);
static_assert(GameObject::HooksOf<Listener>() == kHookBecameInvisible);

template <class T> T& Add(GameObject& o, const char* tag) {
  T& c = o.AddComponent<T>();
  c.tag = tag;
  return c;
}

TEST(HookLists, EachHookReachesItsOverridersInCreationOrderAndNobodyElse) {
  gLog.clear();
  Engine e;
  GameObject& a = e.CreateObject("a");
  a.AddComponent<Plain>();
  Add<Stepper>(a, "a1");
  Add<Framer>(a, "a2");
  GameObject& b = e.CreateObject("b");
  Add<InheritsStep>(b, "b1");
  Add<Stepper>(a, "a3");  // added to the first object after the second was made
  EXPECT_EQ(a.hooks(), kHookFixedUpdate | kHookUpdate);
  EXPECT_EQ(b.hooks(), kHookFixedUpdate);

  e.Frame(e.time().fixedDeltaTime);
  EXPECT_EQ(gLog, (std::vector<std::string>{"fixed a1", "fixed b1", "fixed a3", "update a2"}));

  // One made in the middle of a run, and one destroyed.
  gLog.clear();
  Add<Stepper>(e.CreateObject("c"), "c1");
  e.Destroy(b);
  e.Frame(e.time().fixedDeltaTime);
  EXPECT_EQ(gLog, (std::vector<std::string>{"fixed a1", "fixed a3", "fixed c1", "update a2"}));

  // Switched off: still listed, not called.
  gLog.clear();
  a.SetActive(false);
  e.Frame(e.time().fixedDeltaTime);
  EXPECT_EQ(gLog, (std::vector<std::string>{"fixed c1"}));
}

}  // namespace
}  // namespace wl
