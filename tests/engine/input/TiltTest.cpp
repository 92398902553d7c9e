// The sideways tilt from a sensor reading or from DeviceOrientation angles,
// for each way the screen can be turned.
#include "engine/Tilt.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(Tilt, TheScreensRightEdgeDownIsPositiveHoweverTheScreenIsTurned) {
  struct Case {
    const char* pose;
    DeviceAcceleration reading;  // what the device's own axes read
    int screenAngle;
    float expect;
  };
  // Each pose lowers the screen's right edge by 30 degrees (sin = 0.5) from
  // holding the device flat.
  const Case cases[] = {
      {"portrait: the device's right edge down", {-0.5f, 0, 0.87f}, 0, 0.5f},
      {"landscape, right side up: the device's top goes up", {0, 0.5f, 0.87f}, 90, 0.5f},
      {"upside down: the device's left edge down", {0.5f, 0, 0.87f}, 180, 0.5f},
      {"landscape, left side up: the device's top goes down", {0, -0.5f, 0.87f}, 270, 0.5f},
      {"-90 is 270", {0, -0.5f, 0.87f}, -90, 0.5f},
      {"an angle between snaps to the nearest quarter", {0, 0.5f, 0.87f}, 80, 0.5f},
      {"portrait, the other way", {0.5f, 0, 0.87f}, 0, -0.5f},
      {"flat", {0, 0, 1}, 90, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(ScreenTiltX(c.reading, c.screenAngle), c.expect, 1e-5f) << c.pose;
}

TEST(Tilt, DeviceOrientationAnglesReadAsTheAccelerometerWould) {
  struct Case {
    double beta, gamma;
    DeviceAcceleration expect;
  };
  const Case cases[] = {
      {0, 0, {0, 0, 1}},       // flat on a table, screen up
      {90, 0, {0, 1, 0}},      // upright in portrait
      {0, 30, {-0.5f, 0, 0.866f}},   // flat, right edge lowered
      {90, 90, {0, 1, 0}},     // upright: gamma turns about the vertical and shows nowhere
      {60, -90, {0.5f, 0.866f, 0}},  // landscape, left edge down and top raised
      {-90, 0, {0, -1, 0}},    // upright, upside down
  };
  for (const Case& c : cases) {
    const DeviceAcceleration a = AccelerationAtRest(c.beta, c.gamma);
    EXPECT_NEAR(a.x, c.expect.x, 1e-3f) << c.beta << ", " << c.gamma;
    EXPECT_NEAR(a.y, c.expect.y, 1e-3f) << c.beta << ", " << c.gamma;
    EXPECT_NEAR(a.z, c.expect.z, 1e-3f) << c.beta << ", " << c.gamma;
  }
  // A phone held in landscape (right side up) with its top, the screen's left
  // end, lifted walks right, as the native sensor would make it.
  EXPECT_GT(ScreenTiltX(AccelerationAtRest(10, -80), 90), 0.1f);
}

}  // namespace
}  // namespace wl
