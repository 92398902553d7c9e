// How long the shipped plane stays up after a puff: long enough to walk after
// it and charge again, short enough that it has to be kept up.
#include <gtest/gtest.h>

#include "content/Registry.h"
#include "engine/Physics.h"
#include "fixture/GameFixture.h"
#include "fixture/ShippedTuning.h"
#include "game/plane/PlaneController.h"

namespace {

const float kGroundTop = wl::test::GroundLine("Level1");

/// Seconds from a push of `strength` until the plane lies on the ground, or -1.
double SecondsAloftAfter(float strength) {
  wl::test::Game game;
  wl::Engine& e = game.engine();
  PlaneController* plane = nullptr;
  e.RegisterScene("PlaneTuning", [&](wl::Engine& e) {
    wl::GameObject& ground = e.CreateObject("Ground");
    ground.SetLayer(e.LayerFromName("Ground"));
    ground.transform().SetPosition({150, kGroundTop - 1});
    ground.AddComponent<wl::BoxCollider>().SetSize({400, 2});
    const auto* build = wl::content::Registry::Game().FindPrefab("Plane");
    if (!build) return;
    wl::GameObject& o = e.CreateObject("Plane");
    (*build)(o);
    // About where a puff meets it: a little above the character's head.
    o.transform().SetPosition({2, kGroundTop + 1.5f});
    plane = o.GetComponent<PlaneController>();
    if (plane) plane->ground = &ground;
  });
  game.Load("PlaneTuning");
  if (!plane) {
    ADD_FAILURE() << "no Plane prefab with a PlaneController";
    return -1;
  }
  game.Steps(1);
  plane->OutOfForcedIdleState();
  plane->GetPower(strength);
  plane->PushUp();
  const double start = e.time().time;
  if (!game.Until([&] { return plane->onGround; }, 60)) return -1;
  return e.time().time - start;
}

TEST(PlaneTuning, AFullPuffKeepsThePlaneUpForSomeSecondsButUnderFifteen) {
  const double full = SecondsAloftAfter(251.6f);  // the default character's full bar
  const double tap = SecondsAloftAfter(50);       // its uncharged puff
  const double nurse = SecondsAloftAfter(100.8f);  // the nurse's full bar
  ASSERT_GT(full, 0) << "it lands";
  EXPECT_LE(full, 15);
  EXPECT_GE(full, 6) << "time to walk after it and charge again (a full bar takes 1.7 s)";
  EXPECT_LT(tap, full - 3) << "charging must pay";
  EXPECT_GT(nurse, tap);
  EXPECT_LT(nurse, full);
}

}  // namespace
