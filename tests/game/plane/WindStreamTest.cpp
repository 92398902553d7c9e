// The wind of a run belongs to its seed alone: an object added to the course
// that draws random numbers of its own leaves the plane's wind as it was.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Physics.h"
#include "fixture/GameFixture.h"
#include "game/plane/PlaneController.h"

namespace {

using wl::test::Game;

// A newcomer to the course that draws every step, as a coin that glints at random would.
struct Glint : wl::Component {
  void FixedUpdate() override { random().Next(); }
};

// The plane's wind at every step of `seconds` after the countdown lets it go.
// Its body floats, so it flies on (and draws its wind) the whole time.
std::vector<float> Wind(bool withGlint, double seconds) {
  Game g(1);
  g.Load("Level1");
  if (withGlint) g.engine().CreateObject("Coin").AddComponent<Glint>();
  auto* plane = g.Get<PlaneController>("Plane");
  EXPECT_NE(plane, nullptr);
  if (!plane) return {};
  plane->gameObject().GetComponent<wl::Body>()->SetGravityScale(0);
  EXPECT_TRUE(g.Until([&] { return plane->state == PlaneController::States::Fly; }, 10));
  std::vector<float> wind;
  for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
    g.Steps(1);
    wind.push_back(plane->windforce);
  }
  return wind;
}

TEST(WindStream, AnObjectThatDrawsEveryStepLeavesTheWindOfTheSeedAlone) {
  const std::vector<float> alone = Wind(false, 120);
  // The wind must have turned a few times for the comparison to mean something.
  EXPECT_GE(std::set<float>(alone.begin(), alone.end()).size(), 3u);
  EXPECT_EQ(Wind(true, 120), alone);
}

}  // namespace
