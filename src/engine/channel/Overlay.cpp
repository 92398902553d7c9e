#include "channel/Overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Graphics.h"
#include "engine/UI.h"

namespace wl::channel {

void Overlay::Open(Engine& e, const std::string& name, int sortingOrderOffset) {
  if (open()) return;
  e.Get<UI>();  // a canvas only registers with a UI that exists
  GameObject& root = e.CreateObject(name);
  e.KeepOnLoad(root);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = kSortingOrder + sortingOrderOffset;
  root.AddComponent<RectTransform>().Stretch();
  // Invisible but a raycast target: the press stops here instead of reaching
  // whatever the game shows underneath.
  root.AddComponent<Image>().color = Color{0, 0, 0, 0};
  root_.Reset(&root);
}

void Overlay::AddButton(const std::string& name, Vec2 anchor, Vec2 centreOffset, Vec2 size,
                        std::function<void()> onClick) {
  GameObject* root = root_.get();
  if (!root) return;
  GameObject& b = root->engine().CreateObject(name, root);
  auto& rt = b.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = centreOffset;
  rt.sizeDelta = size;
  b.AddComponent<Image>().color = Color{0, 0, 0, 0};
  auto& button = b.AddComponent<Button>();
  // The painted look never changes with the press, so no tint either.
  button.pressedColor = button.normalColor;
  button.onClick.Add(std::move(onClick));
}

void Overlay::Close() {
  if (GameObject* root = root_.get()) root->engine().Destroy(*root);
  root_.Reset();
}

PixelRect Overlay::ButtonRect(const std::string& name) const {
  GameObject* root = root_.get();
  if (!root) return {};
  GameObject* b = root->Find(name);
  UI* ui = root->engine().TryGet<UI>();
  return b && ui ? ui->PixelRectOf(*b) : PixelRect{};
}

RenderDevice* DrawingDevice(Engine& e) {
  Graphics* g = e.TryGet<Graphics>();
  return g && g->drawing() ? g->device() : nullptr;
}

void StrokeRect(RenderDevice& d, const PixelRect& r, float width, Color c) {
  d.DrawPolyline({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}, {r.x, r.y}}, width, c);
}

}  // namespace wl::channel
