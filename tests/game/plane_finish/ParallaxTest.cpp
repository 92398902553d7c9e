/*
 * Checks that the background cameras take fixed fractions of the main camera's world position, 0.7
 * for the buildings and 0.4 for the clouds, on both axes. Each case builds its own engine and runs
 * a single fixed step before reading the results.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/plane/ParallaxController.h"

namespace {

TEST(Parallax, BackgroundCamerasFollowAtTheirFractions) {
  struct Case {
    wl::Vec2 main, buildings, clouds;
  };
  const Case cases[] = {
      {{100, 0}, {70, 0}, {40, 0}},
      {{-10, 5}, {-7, 3.5f}, {-4, 2}},
      {{0, 0}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    wl::ResetProcessStatics();
    wl::Engine engine;
    wl::GameObject& player = engine.CreateObject("Player");
    player.SetTag("Player");
    wl::GameObject& main = engine.CreateObject("MainCamera", &player);
    wl::GameObject& buildings = engine.CreateObject("BuildingsCamera", &player);
    wl::GameObject& clouds = engine.CreateObject("CloudsCamera", &player);
    engine.CreateObject("Parallax").AddComponent<ParallaxController>();
    // The cameras hang under a character that has walked on, so world and local differ.
    player.transform().SetPosition({12, 1});
    // Set after the character moves, since the camera is its child: moving the parent later would
    // shift this world position along with it.
    main.transform().SetPosition(c.main);
    engine.StepFixed();
    EXPECT_FLOAT_EQ(buildings.transform().position().x, c.buildings.x);
    EXPECT_FLOAT_EQ(buildings.transform().position().y, c.buildings.y);
    EXPECT_FLOAT_EQ(clouds.transform().position().x, c.clouds.x);
    EXPECT_FLOAT_EQ(clouds.transform().position().y, c.clouds.y);
  }
  wl::ResetProcessStatics();
}

}  // namespace
