#pragma once
// The edge marker of a plane out of view. When the plane is behind or ahead
// of what the main camera sees, a tag at that edge of the screen points to
// it, at its height (kept clear of the controls), with its distance from the
// character in the course's units; in view, or gone, it is hidden. It lives
// under the main camera, so it moves with the view.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace wl {
class Camera;
class SpriteRenderer;
class WorldText;
}  // namespace wl

class PlaneMarker : public wl::Component {
 public:
  /// World units from the view's side edge to the tag's centre.
  static constexpr float kEdgeInset = 0.75f;
  /// The band of heights the tag keeps to: the tag and its distance clear of
  /// the jump and blow buttons below (their tops stand about 2.9 above the
  /// view's bottom edge) and of the counters above.
  static constexpr float kBottomClear = 3.6f, kTopClear = 1.6f;
  /// On the left edge the nurse button stands under the counters (its lower
  /// edge about 3.9 below the view's top): a tag pointing behind keeps below it.
  static constexpr float kTopClearBehind = 4.4f;
  /// World units per unit of the distance shown (the course counts in threes).
  static constexpr float kUnitsPerDistance = 3.f;

  void Start() override;
  void FixedUpdate() override { Place(); }
  void Update(float) override { Place(); }

  /// Whether the tag is showing now.
  bool showing() const { return showing_; }

 private:
  void Place();
  void Show(bool on);

  wl::Handle<wl::GameObject> plane_;
  wl::Handle<wl::GameObject> character_;
  wl::Handle<wl::Camera> camera_;
  wl::Handle<wl::SpriteRenderer> sprite_;
  wl::Handle<wl::WorldText> text_;
  bool showing_ = true;
  int shownDistance_ = -1;
};
