#pragma once
// Screen-space UI on a canvas scaled from a 1280x720 reference. UI objects
// are scene objects like any other, so the game activates panels and finds
// buttons the same way it does everything else.
//
// Coordinates: reference pixels, y up, origin at the canvas's lower-left.
// An object's rectangle comes from its RectTransform inside the parent's
// rectangle (the canvas for the canvas object's children); the object's
// Transform adds its local position as an offset (reference pixels) and
// scales the rectangle and everything below it about the pivot. An object
// without a RectTransform fills its parent.
//
// Pointers: the topmost raycast target under a pointer (Image or Text with
// raycastTarget) is hit; the first object from there up to the canvas with an
// EventTrigger, Button or Toggle receives the press. Pointer-up goes to the
// object the pointer went down on, a click when the up happens over it again.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/RenderDevice.h"

namespace wl {

class Input;

namespace detail {
/// A data binding taken apart: "ObjectPath.Method", "Method" (on the owner's
/// own object), either with "(arg)", which is passed instead of the event's
/// own argument.
struct BindingParts {
  std::string_view path;  ///< "" for the owner's own object
  std::string_view method;
  std::string_view arg;
  bool hasArg = false;
};
/// False when the text names no method ("", "Panel.", "(x)").
bool ParseBinding(std::string_view binding, BindingParts& out);
/// Why `binding` on `owner` cannot be called, or "" when it can: the path
/// must name an object (looked up through `find`) and some component there
/// must have the method in its table. The scene loader refuses a scene with
/// this text; a call reads the same table.
std::string BindingProblem(GameObject& owner, std::string_view binding,
                           const std::function<GameObject*(std::string_view path)>& find);
/// Calls a data binding on the components of its object through their
/// methods() tables. Logs and returns false when nothing answers (an object
/// gone since the load).
bool InvokeBinding(GameObject& owner, const std::string& binding, std::string_view arg);
}  // namespace detail

/// A handler list: functions bound in code plus bindings read from layouts
/// (see detail::InvokeBinding). Bindings run first, then the functions, in
/// the order they were added.
template <class... A>
class UIEvent {
 public:
  using Fn = std::function<void(A...)>;
  void Add(Fn f) { calls_.push_back(std::move(f)); }
  void Bind(std::string binding) { bindings.push_back(std::move(binding)); }
  void Clear() {
    calls_.clear();
    bindings.clear();
  }
  bool empty() const { return calls_.empty() && bindings.empty(); }
  size_t size() const { return calls_.size() + bindings.size(); }

  /// Runs every handler; a handler that destroys the owner stops the rest.
  void Invoke(GameObject& owner, A... args) const {
    Handle<GameObject> alive(&owner);
    const auto binds = bindings;  // handlers may rebind
    for (const std::string& b : binds) {
      if (!alive) return;
      detail::InvokeBinding(owner, b, ArgText(args...));
    }
    const auto calls = calls_;
    for (const Fn& f : calls) {
      if (!alive) return;
      f(args...);
    }
  }

  /// From data: "ObjectPath.Method", "Method" or either with "(arg)".
  std::vector<std::string> bindings;

 private:
  static std::string_view ArgText() { return {}; }
  static std::string_view ArgText(bool v) { return v ? "true" : "false"; }
  std::vector<Fn> calls_;
};

/// The root of a screen-space UI tree. Canvases draw in ascending
/// sortingOrder (ties in hierarchy order), later ones on top. A canvas
/// below another canvas is part of that one's tree.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1280, 720};
  /// How the scale follows a view of another shape: 0 matches the width, 1
  /// the height, in between a logarithmic blend.
  float matchWidthOrHeight = 0.5f;
  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;
};

/// Placement inside the parent rectangle, in reference pixels, y up.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  /// Anchors to all four edges of the parent, inset by nothing.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
  /// Anchors and pivot at one point of the parent ({0,0} lower-left, {1,1} upper-right).
  void AnchorAt(Vec2 point, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = point;
    anchoredPosition = position;
    sizeDelta = size;
  }
  void Describe(Fields& f) override;
};

/// Fades a UI subtree; the animator keys its alpha.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  /// Buttons and toggles below are not clickable (and look disabled) while false.
  bool interactable = true;
  /// Pointers pass through the subtree while false.
  bool blocksRaycasts = true;
  void Describe(Fields& f) override;
};

class Image : public Component {
 public:
  std::string sprite;  ///< art path under assets/art; empty fills the rect with `color`
  Color color{1, 1, 1, 1};
  /// Horizontal fill from the left, 0..1 (the power bar).
  float fillAmount = 1;
  /// Fits the art inside the rect at its own aspect, centred.
  bool preserveAspect = false;
  bool raycastTarget = true;
  void SetSprite(std::string s) { sprite = std::move(s); }
  void Describe(Fields& f) override;
};

class Text : public Component {
 public:
  std::string text;  ///< may hold <color=#rrggbb>...</color>
  int fontSize = 24; ///< reference pixels
  Color color{0.196f, 0.196f, 0.196f, 1};
  /// "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
  /// "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight".
  std::string alignment = "MiddleCenter";
  bool wrap = true;
  bool bold = false;
  bool raycastTarget = true;
  void SetText(std::string t) { text = std::move(t); }
  void Describe(Fields& f) override;
};

/// A drop shadow under the Text on the same object.
class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};  ///< reference pixels, y up
  void Describe(Fields& f) override;
};

/// What buttons and toggles share: the interactable flag and the tints that
/// show it (applied to the whole subtree).
class Selectable : public Component {
 public:
  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  /// Interactable itself, active and enabled, and every CanvasGroup above allows it.
  bool IsInteractable() const;
  void Describe(Fields& f) override;
};

class Button : public Selectable {
 public:
  UIEvent<> onClick;
  void Describe(Fields& f) override;
};

class ToggleGroup;

class Toggle : public Selectable {
 public:
  bool isOn = false;
  UIEvent<bool> onValueChanged;
  /// Shown (activated) exactly while the toggle is on; may be empty.
  Handle<GameObject> graphic;
  /// Toggles of one group exclude each other.
  Handle<ToggleGroup> group;

  /// Switches and, when the value changes, calls onValueChanged.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void Describe(Fields& f) override;
  void OnEnable() override;
  void Update(float dt) override;

 private:
  friend class UI;
  void Clicked();
  void SyncGraphic();
};

class ToggleGroup : public Component {
 public:
  /// Whether clicking the one toggle that is on may turn it off.
  bool allowSwitchOff = false;
  void Describe(Fields& f) override;
};

/// Pointer-down and pointer-up handlers. While disabled it swallows the
/// pointer and the keys mapped to it: neither it nor anything under it gets them.
class EventTrigger : public Component {
 public:
  UIEvent<> onPointerDown, onPointerUp;
  void Describe(Fields& f) override;
};

/// A vertical list that scrolls by dragging and by the wheel. Its own
/// rectangle is the viewport: what lies outside is neither drawn nor hit.
class ScrollList : public Component {
 public:
  /// The scrolled object; the first child when empty.
  Handle<GameObject> content;
  /// Stacks the content's active children from the top, each with its own
  /// height, centred, stretched across when its anchors stretch; the
  /// content grows to fit. Off: the content's RectTransform rules.
  bool layoutContent = true;
  float spacing = 10;
  float padding = 10;
  float wheelStep = 60;  ///< reference pixels per wheel notch
  /// How far the content is scrolled up from the top, reference pixels.
  float position = 0;
  float maxPosition() const { return maxPosition_; }
  void ScrollTo(float p) { position = Clamp(p, 0, maxPosition_); }
  void Describe(Fields& f) override;

 private:
  friend class UI;
  float maxPosition_ = 0;
  float unitsPerPixel_ = 1;
};

/// Keys and gamepad buttons that press this button as a finger would: key
/// down is a pointer-down on the object, key up a pointer-up and click. So a
/// disabled trigger or a non-interactable button ignores the key as well.
/// Shows its keys in a small label child "KeyLabel" (gamepad buttons once a
/// gamepad is connected).
class KeyBinding : public Component {
 public:
  std::vector<std::string> keys;  ///< "Space", "J", "Up", "GamepadA" ...
  bool showLabel = true;
  void Describe(Fields& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update(float dt) override;
  /// What the label reads for `key` ("空格" for Space, "↑" for Up ...).
  static std::string DisplayName(std::string_view key);

 private:
  friend class UI;
  void RefreshLabel(bool gamepads);
  std::set<std::string> held_;  // canonical names of the keys now down
  int pointer_ = 0;
  int labelGamepads_ = -1;
  std::vector<std::string> labelKeys_;
};

/// The UI subsystem: pointer and key dispatch at the start of each frame,
/// drawing at its end, after the world.
class UI : public Subsystem {
 public:
  explicit UI(Engine& e);
  ~UI() override;
  /// After the drawing subsystem (Graphics::kOrder), so canvases land on top
  /// of the world; the app presents after the engine's frame.
  static constexpr int kOrder = 1000;
  int order() const override { return kOrder; }
  void BeginFrame(float unscaledDt) override;
  void EndFrame(float unscaledDt) override;
  void SceneUnloading() override;

  /// Where canvases are drawn: the device set here, else the drawing
  /// subsystem's (Graphics::device()). Without either, pointers are
  /// dispatched against the fallback view and nothing is drawn.
  void SetDevice(RenderDevice* device) { device_ = device; }
  RenderDevice* device() const;
  void SetFallbackView(PixelRect v) { fallbackView_ = v; }
  /// The view pointers and canvases are laid out in (the device's).
  PixelRect view() const;
  /// Draws in EndFrame (on Graphics' device only while Graphics::drawing());
  /// off when the owner of the device draws the UI itself.
  bool drawInEndFrame = true;
  /// Draws every active canvas now.
  void Draw(RenderDevice& device);

  // ---- Geometry --------------------------------------------------------------
  /// Output pixels per reference pixel of the canvas over `o` (0 without one).
  float ScaleOf(const GameObject& o) const;
  /// The object's rectangle in output pixels, as last laid out now; {0,0,0,0}
  /// for an inactive object or one outside every canvas.
  PixelRect PixelRectOf(const GameObject& o) const;
  /// The topmost raycast target under `pixel`, or nullptr.
  GameObject* HitTest(Vec2 pixel) const;
  /// Whether some pointer (finger, mouse, key, script) holds `o` down.
  bool IsPressed(const GameObject& o) const;

  // ---- Scripted pointers -----------------------------------------------------
  // Act exactly like a pointer on the object at `path` (an active object):
  // the press goes to its EventTrigger/Button/Toggle or an ancestor's,
  // obeying enabled and interactable flags and CanvasGroups. They return
  // false when there is no such active object, it lies under a CanvasGroup
  // that lets pointers through, or (Release) it was not pressed by script.
  bool PressByPath(std::string_view path);
  bool ReleaseByPath(std::string_view path);
  bool ClickByPath(std::string_view path);

  /// Movement beyond this many pixels turns a press inside a ScrollList into a drag.
  float dragThreshold = 10;

 private:
  friend class Canvas;
  friend class KeyBinding;
  struct Impl;

  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);
  void AddBinding(KeyBinding& k);
  void RemoveBinding(KeyBinding& k);
  int NewSyntheticPointer();

  void OnPointerDown(int id, Vec2 pixel);
  void OnPointerUp(int id, Vec2 pixel, bool cancelled);
  void OnPointerMove(int id, Vec2 pixel);
  void OnWheel(Vec2 pixel, float notches);
  void OnKey(std::string_view key, bool down);
  void PressOn(int id, GameObject* hit, Vec2 pixel);
  void Release(int id, GameObject* over, bool cancelled);

  RenderDevice* device_ = nullptr;
  PixelRect fallbackView_{0, 0, 1280, 720};
  Input& input_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wl
