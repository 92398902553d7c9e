#pragma once
// A full-screen layer above every canvas of the game, for what the channel
// services put in front of it (a video, a system dialog). It is a canvas of
// its own so that pointers land on it and never reach the game's buttons
// underneath, and its buttons are ordinary UI buttons, so a player's finger,
// the mouse and a script's "click <name>" all reach them the same way. It
// draws nothing itself: the service owning it paints over it through the
// render device.
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RenderDevice.h"

namespace wl::channel {

class Overlay {
 public:
  /// Above any sorting order a scene would author.
  static constexpr int kSortingOrder = 30000;

  /// Creates the layer (kept across scene loads) unless it is already open.
  void Open(Engine& e, const std::string& name, int sortingOrderOffset = 0);
  /// A button on the layer, placed by its centre relative to `anchor` of the
  /// screen ({1,1} upper right), in 1280x720 reference pixels, y up.
  void AddButton(const std::string& name, Vec2 anchor, Vec2 centreOffset, Vec2 size, std::function<void()> onClick);
  /// Requests the layer's destruction; a no-op when it is not open.
  void Close();
  bool open() const { return static_cast<bool>(root_); }

  /// Where the named button lies now, in output pixels; empty when absent.
  PixelRect ButtonRect(const std::string& name) const;

 private:
  Handle<GameObject> root_;
};

/// The device to paint on this frame, or nullptr when the frame is not drawn
/// (headless runs, no device).
RenderDevice* DrawingDevice(Engine& e);

/// Helper for painting simple shapes.
void StrokeRect(RenderDevice& d, const PixelRect& r, float width, Color c);

}  // namespace wl::channel
