#include "engine/Tilt.h"

#include <cmath>
#include <numbers>

namespace wl {

float ScreenTiltX(DeviceAcceleration a, int screenAngle) {
  // The screen's x axis, in device axes, for each quarter turn of the screen.
  const int quarter = ((static_cast<int>(std::lround(screenAngle / 90.0)) % 4) + 4) % 4;
  switch (quarter) {
    case 1: return a.y;   // right side up: the screen's right is the device's bottom
    case 2: return a.x;   // upside down
    case 3: return -a.y;  // left side up
    default: return -a.x;
  }
}

DeviceAcceleration AccelerationAtRest(double betaDeg, double gammaDeg) {
  // DeviceOrientation turns the device by alpha about z, then beta about x,
  // then gamma about y; gravity's reaction (straight up, +z when the device
  // lies flat) in the device's axes is that rotation undone. Alpha turns about
  // the vertical and so never shows.
  constexpr double kRad = std::numbers::pi / 180;
  const double b = betaDeg * kRad, g = gammaDeg * kRad;
  return {static_cast<float>(-std::sin(g) * std::cos(b)), static_cast<float>(std::sin(b)),
          static_cast<float>(std::cos(b) * std::cos(g))};
}

}  // namespace wl
