#pragma once
// The sideways tilt the game walks by (Input::accelerationX), from what a
// phone's sensors say: an accelerometer's reading (the native sensor) or the
// angles of a browser's DeviceOrientation events, and the screen's rotation.

namespace wl {

/// A reading in units of gravity along the device's own axes, in its natural
/// (portrait) orientation: x to the right, y to the top, z out of the screen.
/// It reads the reaction to gravity: a device held upright reads +1 on y.
struct DeviceAcceleration {
  float x = 0, y = 0, z = 0;
};

/// Sideways tilt in g, positive with the screen's right edge down, for a
/// screen turned `screenAngle` degrees counter-clockwise from the device's
/// natural orientation (0, 90, 180, 270 or -90; others snap to the nearest).
float ScreenTiltX(DeviceAcceleration a, int screenAngle);

/// What the accelerometer of a device at rest reads when DeviceOrientation
/// reports `betaDeg` (front-back, -180..180) and `gammaDeg` (left-right,
/// -90..90): the same frame and signs as the sensor.
DeviceAcceleration AccelerationAtRest(double betaDeg, double gammaDeg);

}  // namespace wl
