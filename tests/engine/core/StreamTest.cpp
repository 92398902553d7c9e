// Components' random streams: each one's own, from the seed and the object's
// place in the scene, so same-named objects draw differently, a newcomer
// changes no one else's draws, and the same seed gives the same draws.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace wl {
namespace {

struct Drawer : Component {};

std::vector<uint64_t> Draws(Component& c, int n = 4) {
  std::vector<uint64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(c.random().Next());
  return out;
}

Engine Quiet(uint64_t seed) { return Engine(EngineOptions{.seed = seed, .log = [](const std::string&) {}}); }

TEST(Stream, SameNamedSiblingsAndCousinsDrawDifferently) {
  Engine e = Quiet(1);
  GameObject& swarmA = e.CreateObject("Swarm");
  GameObject& swarmB = e.CreateObject("Swarm");
  std::vector<Drawer*> bugs;
  for (GameObject* swarm : {&swarmA, &swarmB})
    for (int i = 0; i < 3; ++i) bugs.push_back(&e.CreateObject("Bug", swarm).AddComponent<Drawer>());
  EXPECT_EQ(bugs[1]->gameObject().StablePath(), "Swarm/Bug~1");
  EXPECT_EQ(bugs[4]->gameObject().StablePath(), "Swarm~1/Bug~1");
  std::set<std::vector<uint64_t>> seen;
  for (Drawer* b : bugs) seen.insert(Draws(*b));
  EXPECT_EQ(seen.size(), bugs.size());

  // Two components of one object have streams of their own too.
  GameObject& two = e.CreateObject("Two");
  Drawer& first = two.AddComponent<Drawer>();
  Drawer& second = two.AddComponent<Drawer>();
  EXPECT_NE(Draws(first), Draws(second));
}

TEST(Stream, TheSameSeedAndPlaceGiveTheSameDrawsWhateverIsAddedAround) {
  auto run = [](uint64_t seed, bool crowd) {
    Engine e = Quiet(seed);
    GameObject& course = e.CreateObject("Course");
    if (crowd) {
      // Newcomers elsewhere, and one of the same name after it.
      e.CreateObject("Coin", &course).AddComponent<Drawer>().random().Next();
      e.CreateObject("Coin");
    }
    Drawer& cat = e.CreateObject("Cat", &course).AddComponent<Drawer>();
    if (crowd) Draws(e.CreateObject("Cat", &course).AddComponent<Drawer>());
    e.random().Next();  // the engine's own source is another matter
    return Draws(cat, 8);
  };
  EXPECT_EQ(run(1, false), run(1, true));
  EXPECT_NE(run(1, false), run(2, false));
}

TEST(Stream, AnObjectInTheStepsOfADestroyedOneDrawsAnew) {
  // A spawner's cat goes and the next takes its name and place: it must not
  // replay the draws of the one before.
  Engine e = Quiet(1);
  GameObject& cats = e.CreateObject("Cats");
  std::set<std::vector<uint64_t>> seen;
  std::set<std::string> paths;
  for (int i = 0; i < 3; ++i) {
    GameObject& cat = e.CreateObject("Cat", &cats);
    paths.insert(cat.StablePath());
    seen.insert(Draws(cat.AddComponent<Drawer>()));
    e.Destroy(cat);
    e.StepFixed();
  }
  EXPECT_EQ(paths, std::set<std::string>{"Cats/Cat"});
  EXPECT_EQ(seen.size(), 3u);

  // A scene loaded anew starts the count again: a replay of the course draws
  // as a new visit, the same way each time for one seed.
  auto visit = [](Engine& en) {
    en.LoadSceneNow("Course");
    return Draws(*en.FindIncludingInactive("Cat")->GetComponent<Drawer>());
  };
  Engine a = Quiet(1), b = Quiet(1);
  for (Engine* en : {&a, &b})
    en->RegisterScene("Course", [](Engine& x) { x.CreateObject("Cat").AddComponent<Drawer>(); });
  const auto a1 = visit(a), a2 = visit(a);
  EXPECT_NE(a1, a2);
  EXPECT_EQ(visit(b), a1);
  EXPECT_EQ(visit(b), a2);
}

}  // namespace
}  // namespace wl
