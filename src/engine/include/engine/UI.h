#pragma once
// Screen-space UI on a canvas scaled from a 1280x720 reference. UI objects
// are scene objects like any other, so the game activates panels and finds
// buttons the same way it does everything else.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace wl {

/// Placement inside the parent rectangle, in reference pixels, y up.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  void Describe(Fields& f) override;
};

/// Fades a UI subtree; the animator keys its alpha.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  void Describe(Fields& f) override;
};

/// Pointer-down and pointer-up handlers. While disabled it swallows the
/// pointer and the keys mapped to it.
class EventTrigger : public Component {
 public:
  std::vector<std::function<void()>> onPointerDown, onPointerUp;
};

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  void Describe(Fields& f) override;
};

}  // namespace wl
