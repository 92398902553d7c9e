/*
 * Lays out canvas trees into a flat list of pixel rectangles, which then serves hit testing,
 * rectangle queries and drawing. Layout works in reference units with y growing upwards, while the
 * finished rectangles are in pixels with y growing downwards. BeginFrame turns input events into
 * presses kept per pointer id; keys and scripted paths use synthetic ids and go through the same
 * PressOn and Release as fingers. Event handlers run in the middle of dispatch and may change the
 * object tree, so the list is rebuilt for each query and presses hold handles instead of raw
 * pointers.
 */
#include "engine/UI.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/Graphics.h"
#include "engine/Input.h"
#include "ui/Alignment.h"

namespace wl {

namespace {

constexpr int kSyntheticPointers = 1'000'000;  // keys and scripts; fingers never count this high

/// Local reference coordinates to canvas reference coordinates: a scale and
/// an offset per axis (UI rectangles never rotate).
struct Affine {
  Vec2 o{0, 0}, k{1, 1};
  Vec2 Apply(Vec2 p) const { return {o.x + p.x * k.x, o.y + p.y * k.y}; }
  /// This mapping after a scale by `s` about `pivot` in local coordinates.
  Affine ScaledAbout(Vec2 pivot, Vec2 s) const {
    // Keeps the pivot where it was. From the identity, pivot 100 and scale 2 give offset 100 - 200
    // = -100 and factor 2, so 100 still maps to 100 while 150 maps to 200.
    return {{o.x + (pivot.x - pivot.x * s.x) * k.x, o.y + (pivot.y - pivot.y * s.y) * k.y}, {k.x * s.x, k.y * s.y}};
  }
};

// Both edges count as inside, so a point on a shared border lies in both rectangles; Hit then
// settles it by order.
bool Contains(const PixelRect& r, Vec2 p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

// Strict comparisons: rectangles that merely touch do not overlap.
bool Overlaps(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Disjoint inputs give a zero size instead of a negative one: spans 0..10 and 20..30 give x 20 and
// width max(0, 10 - 20) = 0.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

template <class T> T* Enabled(T* c) { return c && c->enabled() ? c : nullptr; }

/// The components of one object that the UI cares about, found in one pass.
struct Parts {
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  Shadow* shadow = nullptr;
  Selectable* selectable = nullptr;
  ScrollList* scroll = nullptr;
  Canvas* canvas = nullptr;

  // For the types passed through Enabled the first enabled component wins, and a disabled one
  // leaves the slot free for a later one. RectTransform and Canvas are taken whether enabled or
  // not, and the last one found wins.
  explicit Parts(const GameObject& o) {
    for (const auto& up : o.components()) {
      Component* c = up.get();
      if (auto* x = dynamic_cast<RectTransform*>(c)) rect = x;
      else if (auto* g = dynamic_cast<CanvasGroup*>(c)) { if (!group) group = Enabled(g); }
      else if (auto* i = dynamic_cast<Image*>(c)) { if (!image) image = Enabled(i); }
      else if (auto* t = dynamic_cast<Text*>(c)) { if (!text) text = Enabled(t); }
      else if (auto* s = dynamic_cast<Shadow*>(c)) { if (!shadow) shadow = Enabled(s); }
      else if (auto* sel = dynamic_cast<Selectable*>(c)) { if (!selectable) selectable = Enabled(sel); }
      else if (auto* sc = dynamic_cast<ScrollList*>(c)) { if (!scroll) scroll = Enabled(sc); }
      else if (auto* cv = dynamic_cast<Canvas*>(c)) canvas = cv;
    }
  }
};

// Row height in a stacked list. Walk uses it both to measure the content and to place the rows, so
// the two agree; it reads only sizeDelta.y, ignoring vertical anchors, and assumes 100 without a
// RectTransform.
float Height(const GameObject& o) {
  const auto* rt = o.GetComponent<RectTransform>();
  return rt ? rt->sizeDelta.y : 100.f;
}

}  // namespace

struct UI::Impl {
  // One laid-out object. The pointers are raw, so a node may be used only until something can
  // destroy objects; callers run Layout again instead of keeping nodes.
  struct Node {
    GameObject* object;
    const Canvas* canvas;
    PixelRect rect;
    bool clipped = false;
    // Meaningful only while clipped is true.
    PixelRect clip{};
    float alpha = 1;
    Color tint{1, 1, 1, 1};
    bool blocks = true;
    Image* image = nullptr;
    Text* text = nullptr;
    Shadow* shadow = nullptr;
    float pixelsPerUnit = 1;
    float rotation = 0;
  };
  // State handed down the tree. Walk copies it before changing it for the children, so one
  // sibling's subtree cannot affect the next.
  struct Ctx {
    const Canvas* canvas;
    float canvasScale;
    PixelRect view;
    Affine m;
    Rect parent;  // the parent's rectangle in the coordinates children are laid out in
    float alpha = 1;
    Color tint{1, 1, 1, 1};
    bool interactable = true;
    bool blocks = true;
    bool clipped = false;
    PixelRect clip{};
    float rotation = 0;
  };
  // A pointer that is down. The target may be null, when nothing that handles presses was hit; the
  // entry still exists so that the pointer can drag a scroll list.
  struct Press {
    Handle<GameObject> target;
    Handle<ScrollList> scroll;
    Vec2 start{}, last{};
    bool dragging = false;
    bool clickable = true;
  };

  std::vector<Handle<Canvas>> canvases;
  std::vector<Handle<KeyBinding>> bindings;
  std::map<int, Press> presses;
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, int, std::less<>> scripted;  // path -> pointer
  int nextPointer = kSyntheticPointers;
  std::vector<Node> nodes;

  // Blends the width and height ratios in log space. A 1600x600 view of an 800x600 reference has
  // logs 1 and 0: match 0 gives scale 2, match 1 gives 1, and 0.5 gives about 1.41. An empty view
  // or reference gives 0, which Layout takes as a sign to skip the canvas.
  static float CanvasScale(const Canvas& c, const PixelRect& view) {
    if (view.w <= 0 || view.h <= 0 || c.referenceResolution.x <= 0 || c.referenceResolution.y <= 0) return 0;
    const float lw = std::log2(view.w / c.referenceResolution.x);
    const float lh = std::log2(view.h / c.referenceResolution.y);
    const float t = Clamp(c.matchWidthOrHeight, 0, 1);
    return std::exp2(lw + (lh - lw) * t);
  }

  /// Roots in creation order, then sibling order: the order the hierarchy lists them.
  static std::vector<size_t> HierarchyKey(const Engine& e, const GameObject& o) {
    std::vector<size_t> key;
    const GameObject* root = &o;
    for (const GameObject* p = &o; p; p = p->parent()) {
      key.push_back(static_cast<size_t>(p->transform().GetSiblingIndex()));
      root = p;
    }
    const auto& all = e.objects();
    // The walk ends at the root, so the last entry is the root's; its sibling index is replaced by
    // its position in the engine's object list. A child with sibling index 1 under the third
    // object gets the key {2, 1} after the reversal.
    key.back() = static_cast<size_t>(std::find(all.begin(), all.end(), root) - all.begin());
    std::reverse(key.begin(), key.end());
    return key;
  }

  std::vector<Canvas*> SortedCanvases(const Engine& e) {
    // Dead handles go first, because the loop below dereferences each remaining one.
    std::erase_if(canvases, [](const Handle<Canvas>& h) { return !h; });
    std::vector<std::pair<Canvas*, std::vector<size_t>>> list;
    for (auto& h : canvases) {
      Canvas* c = h.get();
      if (!c->isActiveAndEnabled() || c->gameObject().destroyRequested()) continue;
      // A canvas below an enabled canvas is left out: Walk reaches it as a descendant of the outer
      // one, and listing it here would lay it out twice.
      bool nested = false;
      for (const GameObject* p = c->gameObject().parent(); p && !nested; p = p->parent())
        if (auto* outer = p->GetComponent<Canvas>(); outer && outer->enabled()) nested = true;
      if (!nested) list.emplace_back(c, HierarchyKey(e, c->gameObject()));
    }
    // Lower sorting orders come first and so are drawn underneath; ties follow the hierarchy,
    // where the vector comparison puts an ancestor before its descendants.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
      return a.second < b.second;
    });
    std::vector<Canvas*> out;
    for (auto& [c, k] : list) out.push_back(c);
    return out;
  }

  void Layout(const Engine& e, const PixelRect& view, const std::set<const GameObject*>& pressed) {
    nodes.clear();
    pressed_ = &pressed;
    for (Canvas* c : SortedCanvases(e)) {
      Ctx ctx{c, CanvasScale(*c, view), view, {}, {}};
      // Also keeps the division below from dividing by zero.
      if (ctx.canvasScale <= 0) continue;
      ctx.parent = {0, 0, view.w / ctx.canvasScale, view.h / ctx.canvasScale};
      // Passing the address of ctx.parent itself is how Walk recognises the canvas root; a copy of
      // the rectangle would not do.
      Walk(c->gameObject(), ctx, &ctx.parent, 0, nullptr);
    }
    // The set belongs to the caller and may be a temporary, so the pointer must not outlive this
    // call.
    pressed_ = nullptr;
  }

  /// Lays out `o` and its subtree. `forced` replaces the RectTransform's
  /// placement (the canvas root, stacked list items); `shiftY` moves the
  /// rectangle up (scrolled content); `stack` lays out the children as a list.
  void Walk(GameObject& o, const Ctx& ctx, const Rect* forced, float shiftY, const ScrollList* stack) {
    if (!o.activeInHierarchy() || o.destroyRequested()) return;
    const Parts parts(o);
    const bool root = forced == &ctx.parent;
    const RectTransform* rt = parts.rect;
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};

    Rect r;
    if (forced) {
      r = *forced;
    } else {
      const Rect& p = ctx.parent;
      // Without a RectTransform the object fills its parent, moved by its local position.
      const Vec2 aMin = rt ? rt->anchorMin : Vec2{0, 0}, aMax = rt ? rt->anchorMax : Vec2{1, 1};
      const Vec2 delta = rt ? rt->sizeDelta : Vec2{0, 0};
      const Vec2 pos = (rt ? rt->anchoredPosition : Vec2{0, 0}) + o.transform().localPosition();
      // Anchors give a share of the parent and sizeDelta adds to it: anchors 0 to 1 in a parent
      // 800 wide with a delta of -20 make 780, while equal anchors make the size exactly
      // sizeDelta.
      const Vec2 size{(aMax.x - aMin.x) * p.w + delta.x, (aMax.y - aMin.y) * p.h + delta.y};
      const Vec2 anchorRef{p.x + (aMin.x + (aMax.x - aMin.x) * pivot.x) * p.w,
                           p.y + (aMin.y + (aMax.y - aMin.y) * pivot.y) * p.h};
      const Vec2 at = anchorRef + pos;
      r = {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
    }
    r.y += shiftY;

    const Vec2 pivotAt{r.x + pivot.x * r.w, r.y + pivot.y * r.h};
    // Scale gathers in the mapping, while r stays unscaled for laying out the children. The root's
    // own scale is ignored, since the canvas scale takes its place.
    const Affine m = root ? ctx.m : ctx.m.ScaledAbout(pivotAt, o.transform().localScale());
    const Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
    const float cs = ctx.canvasScale;
    // A negative scale swaps the corners, so they are sorted again to keep width and height
    // positive.
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    // Flips y: the top edge y1 becomes the pixel rectangle's y. With a view 600 high at scale 1, a
    // top edge at 600 lands on the view's first row and one at 500 lands 100 pixels below it.
    const PixelRect px{ctx.view.x + x0 * cs, ctx.view.y + ctx.view.h - y1 * cs, (x1 - x0) * cs, (y1 - y0) * cs};

    Ctx child = ctx;
    child.m = m;
    child.parent = r;
    // Rotation is only added up for drawing images; rectangles, clipping and hit tests stay
    // axis-aligned.
    if (!root) child.rotation += o.transform().localRotation();
    if (parts.group) {
      // Group alphas multiply, and an inner group can switch interaction or blocking off but
      // cannot switch it back on below an outer group that did so.
      child.alpha *= parts.group->alpha;
      child.interactable = child.interactable && parts.group->interactable;
      child.blocks = child.blocks && parts.group->blocksRaycasts;
    }
    if (const Selectable* s = parts.selectable) {
      const bool can = s->interactable && child.interactable;
      // Disabled takes precedence over pressed. The tint goes to the children as well, so a
      // button's label changes with its background.
      child.tint = Mul(child.tint, !can ? s->disabledColor : pressed_->count(&o) ? s->pressedColor : s->normalColor);
    }

    Node n{&o, ctx.canvas, px};
    // Takes the clip from ctx, not child: a scroll list's own graphics are limited by an enclosing
    // list, not by itself.
    n.clipped = ctx.clipped;
    n.clip = ctx.clip;
    n.alpha = child.alpha;
    n.tint = child.tint;
    n.blocks = child.blocks;
    n.image = parts.image;
    n.text = parts.text;
    n.shadow = parts.shadow;
    n.pixelsPerUnit = cs * std::fabs(m.k.y);
    n.rotation = child.rotation;
    // Added before the children are walked, so parents are drawn underneath and Hit, reading
    // backwards, meets the children first.
    nodes.push_back(n);

    GameObject* content = nullptr;
    if (ScrollList* sl = parts.scroll) {
      // A list inside another list shows only where both are visible.
      child.clip = ctx.clipped ? Intersect(ctx.clip, px) : px;
      child.clipped = true;
      content = sl->content.get();
      if (!content && o.transform().childCount() > 0) content = &o.transform().GetChild(0)->gameObject();
      if (content && content->parent() != &o) content = nullptr;  // only a direct child scrolls
      // Turns pointer movement into scroll units: at 2 pixels per unit this is 0.5, so a drag of
      // 10 pixels scrolls by 5. A zero scale falls back to 1 to avoid dividing by zero.
      sl->unitsPerPixel_ = cs * std::fabs(m.k.y) > 0 ? 1 / (cs * std::fabs(m.k.y)) : 1;
      sl->maxPosition_ = 0;
      if (content && content->activeInHierarchy()) {
        if (sl->layoutContent) {
          // Three rows of 100 with padding 10 and spacing 5 make 20 + 300 + 10 = 330; a list 200
          // high can then scroll by 130. The rows counted here must be the ones the stacking loop
          // below places.
          float h = 2 * sl->padding;
          int count = 0;
          for (Transform* t : content->transform().children())
            if (t->gameObject().activeSelf() && !t->gameObject().destroyRequested()) {
              h += Height(t->gameObject());
              ++count;
            }
          if (count > 1) h += sl->spacing * static_cast<float>(count - 1);
          sl->maxPosition_ = std::max(0.f, h - r.h);
        } else {
          const auto* crt = content->GetComponent<RectTransform>();
          const float ch = crt ? (crt->anchorMax.y - crt->anchorMin.y) * r.h + crt->sizeDelta.y : r.h;
          sl->maxPosition_ = std::max(0.f, ch - r.h);
        }
      }
      // Runs on each layout, so a list whose content shrank is pulled back into range without a
      // call to ScrollTo.
      sl->position = Clamp(sl->position, 0, sl->maxPosition_);
    }

    // The lower edge of the next row's gap: it starts at the top, less the padding, and moves down
    // because y grows upwards.
    float cursor = r.y + r.h - (stack ? stack->padding : 0);
    for (Transform* t : std::vector<Transform*>(o.transform().children())) {
      GameObject& c = t->gameObject();
      if (stack) {
        // Skipped rows leave the cursor alone, so they take up neither height nor spacing, just as
        // in the measurement.
        if (!c.activeSelf() || c.destroyRequested()) continue;
        const auto* crt = c.GetComponent<RectTransform>();
        const float h = Height(c);
        const bool stretch = crt && crt->anchorMin.x != crt->anchorMax.x;
        // A stretched row fills the width between the paddings: 400 with padding 10 and no delta
        // gives 380. Otherwise sizeDelta.x is the width, and the row is centred either way.
        const float w = stretch ? r.w - 2 * stack->padding + crt->sizeDelta.x : (crt ? crt->sizeDelta.x : r.w);
        const Rect item{r.x + (r.w - w) / 2, cursor - h, w, h};
        cursor -= h + stack->spacing;
        Walk(c, child, &item, 0, nullptr);
      } else if (&c == content) {
        const ScrollList* sl = parts.scroll;
        if (sl->layoutContent) {
          // The box is at least as high as the list and shares its top edge. For a 200-high list
          // with a maximum position of 130 it is 330 high and starts 130 below; scrolling by 130
          // lifts its bottom onto the list's bottom.
          const float h = sl->maxPosition_ + r.h;
          const Rect box{r.x, r.y + r.h - h, r.w, h};
          Walk(c, child, &box, sl->position, sl);
        } else {
          Walk(c, child, nullptr, sl->position, nullptr);
        }
      } else {
        Walk(c, child, nullptr, 0, nullptr);
      }
    }
  }

  std::set<const GameObject*> PressedTargets() const {
    std::set<const GameObject*> out;
    for (auto& [id, p] : presses)
      if (GameObject* t = p.target.get()) out.insert(t);
    return out;
  }

  /// The topmost raycast target under `p` in the last layout.
  GameObject* Hit(Vec2 p) const {
    // Backwards through drawing order, so what is drawn last is hit first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      const Node& n = *it;
      if (!n.blocks) continue;
      // Only the raycast flags matter, not alpha, so a fully transparent image can still catch a
      // press.
      const bool target = (n.image && n.image->raycastTarget) || (n.text && n.text->raycastTarget);
      if (!target || !Contains(n.rect, p) || (n.clipped && !Contains(n.clip, p))) continue;
      return n.object;
    }
    return nullptr;
  }

 private:
  // Set only while Layout runs. Walk dereferences it without a check, so it must be entered
  // through Layout.
  const std::set<const GameObject*>* pressed_ = nullptr;
};

namespace {

/// The object that takes a press that hit `o`: the first from there up to its
/// canvas with an event trigger (enabled or not: a disabled one swallows the
/// press) or an enabled button or toggle.
GameObject* HandlerTarget(GameObject* o) {
  for (; o; o = o->parent()) {
    if (o->GetComponent<EventTrigger>()) return o;
    if (auto* s = o->GetComponent<Selectable>(); s && s->enabled()) return o;
    // Tested after the handlers, so a trigger on the canvas object itself still counts.
    if (o->GetComponent<Canvas>()) return nullptr;
  }
  return nullptr;
}

// The nearest enabled list, starting with `o` itself and going no further than the first canvas.
ScrollList* ScrollAncestor(GameObject* o) {
  for (; o; o = o->parent()) {
    if (auto* s = o->GetComponent<ScrollList>(); s && s->enabled()) return s;
    if (o->GetComponent<Canvas>()) return nullptr;
  }
  return nullptr;
}

/// Whether a pointer could touch `o` at all: active, and no canvas group above
/// lets pointers through.
bool Pointable(const GameObject* o) {
  if (!o || !o->activeInHierarchy() || o->destroyRequested()) return false;
  for (; o; o = o->parent())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

}  // namespace

// ---- Subsystem -------------------------------------------------------------------

UI::UI(Engine& e) : Subsystem(e), input_(e.Get<Input>()), impl_(std::make_unique<Impl>()) {
  // Components that woke before the UI existed could not register themselves.
  for (GameObject* o : e.objects()) {
    if (o->destroyRequested()) continue;
    for (Canvas* c : o->GetComponents<Canvas>())
      if (c->awoken() && c->isActiveAndEnabled()) AddCanvas(*c);
    for (KeyBinding* k : o->GetComponents<KeyBinding>())
      if (k->awoken() && k->isActiveAndEnabled()) AddBinding(*k);
  }
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
UI::~UI() = default;

// A device set on the UI takes precedence over the one from Graphics. The result may be null, and
// view then uses the fallback so layout still works.
RenderDevice* UI::device() const {
  if (device_) return device_;
  const Graphics* g = engine().TryGet<Graphics>();
  return g ? g->device() : nullptr;
}

PixelRect UI::view() const {
  if (RenderDevice* d = device()) return d->view();
  return fallbackView_;
}

// Adding a canvas twice has no effect, so repeated registration cannot draw it twice.
void UI::AddCanvas(Canvas& c) {
  for (auto& h : impl_->canvases)
    if (h == &c) return;
  impl_->canvases.emplace_back(&c);
}

void UI::RemoveCanvas(Canvas& c) {
  std::erase_if(impl_->canvases, [&](const Handle<Canvas>& h) { return !h || h == &c; });
}

void UI::AddBinding(KeyBinding& k) {
  // The id is assigned once and kept when the binding is removed and added again; 0 means not yet
  // assigned.
  if (k.pointer_ == 0) k.pointer_ = NewSyntheticPointer();
  for (auto& h : impl_->bindings)
    if (h == &k) return;
  impl_->bindings.emplace_back(&k);
}

void UI::RemoveBinding(KeyBinding& k) {
  // Cancelled, so a held key still yields onPointerUp but no click.
  if (!k.held_.empty()) Release(k.pointer_, nullptr, true);
  std::erase_if(impl_->bindings, [&](const Handle<KeyBinding>& h) { return !h || h == &k; });
}

int UI::NewSyntheticPointer() { return impl_->nextPointer++; }

void UI::SceneUnloading() {
  // Presses are dropped without Release, so no handlers run; a later pointer-up for one of them
  // finds no entry and is ignored.
  impl_->presses.clear();
  impl_->scripted.clear();
}

// ---- Geometry --------------------------------------------------------------------

float UI::ScaleOf(const GameObject& o) const {
  // Only the outermost canvas sets the scale of its tree, so nested ones are passed over. The
  // result is 0 when there is no canvas above `o`.
  for (const GameObject* p = &o; p; p = p->parent())
    if (const Canvas* c = p->GetComponent<Canvas>()) {
      bool nested = false;
      for (const GameObject* q = p->parent(); q; q = q->parent())
        if (q->GetComponent<Canvas>()) nested = true;
      if (!nested) return Impl::CanvasScale(*c, view());
    }
  return 0;
}

PixelRect UI::PixelRectOf(const GameObject& o) const {
  impl_->Layout(engine(), view(), impl_->PressedTargets());
  for (const auto& n : impl_->nodes)
    if (n.object == &o) return n.rect;
  return {};
}

GameObject* UI::HitTest(Vec2 pixel) const {
  impl_->Layout(engine(), view(), impl_->PressedTargets());
  return impl_->Hit(pixel);
}

bool UI::IsPressed(const GameObject& o) const {
  for (auto& [id, p] : impl_->presses)
    if (p.target == &o) return true;
  return false;
}

// ---- Dispatch --------------------------------------------------------------------

void UI::BeginFrame(float) {
  for (const InputEvent& ev : input_.events()) {
    switch (ev.kind) {
      case InputEvent::Kind::KeyDown: OnKey(ev.key, true); break;
      case InputEvent::Kind::KeyUp: OnKey(ev.key, false); break;
      case InputEvent::Kind::PointerDown: OnPointerDown(ev.pointer, ev.pixel); break;
      case InputEvent::Kind::PointerUp: OnPointerUp(ev.pointer, ev.pixel, false); break;
      case InputEvent::Kind::PointerCancel: OnPointerUp(ev.pointer, ev.pixel, true); break;
      case InputEvent::Kind::PointerMove: OnPointerMove(ev.pointer, ev.pixel); break;
      case InputEvent::Kind::Wheel: OnWheel(ev.pixel, ev.wheel); break;
    }
  }
}

void UI::OnPointerDown(int id, Vec2 pixel) {
  // A second down without an up first cancels the old press, so its trigger receives onPointerUp
  // before the new onPointerDown.
  if (impl_->presses.count(id)) Release(id, nullptr, true);
  // Each event sees the UI as the handlers before it left it.
  PressOn(id, HitTest(pixel), pixel);
}

void UI::OnPointerUp(int id, Vec2 pixel, bool cancelled) {
  if (!impl_->presses.count(id)) return;
  Release(id, cancelled ? nullptr : HitTest(pixel), cancelled);
}

void UI::OnPointerMove(int id, Vec2 pixel) {
  auto it = impl_->presses.find(id);
  if (it == impl_->presses.end()) return;
  Impl::Press& p = it->second;
  ScrollList* s = p.scroll.get();
  if (s && s->isActiveAndEnabled()) {
    // Until the threshold is passed only p.last moves on, so a drag starts without a jump. With a
    // threshold of 10, going from y 100 to 92 and then 85 scrolls by the last 7 pixels, not by 15.
    if (!p.dragging && (pixel - p.start).Length() > dragThreshold) {
      p.dragging = true;
      p.clickable = false;  // a drag is not a click on what it started on
    }
    // Pixel y grows downwards, so moving the pointer up raises the position and the content
    // follows it.
    if (p.dragging) s->ScrollTo(s->position - (pixel.y - p.last.y) * s->unitsPerPixel_);
  }
  p.last = pixel;
}

void UI::OnWheel(Vec2 pixel, float notches) {
  if (ScrollList* s = ScrollAncestor(HitTest(pixel))) s->ScrollTo(s->position - notches * s->wheelStep);
}

void UI::OnKey(std::string_view key, bool down) {
  const std::string k = ui::Lower(key);
  // A copy, because handlers run inside the loop and may add or remove bindings; the handles turn
  // null for those destroyed meanwhile.
  std::vector<Handle<KeyBinding>> list = impl_->bindings;
  for (auto& h : list) {
    KeyBinding* b = h.get();
    if (!b || !b->isActiveAndEnabled()) continue;
    bool mapped = false;
    for (const std::string& name : b->EffectiveKeys()) mapped = mapped || ui::Lower(name) == k;
    if (!mapped) continue;
    GameObject* o = &b->gameObject();
    if (down) {
      // Several keys on one binding act as a single press. With A and D mapped, A down presses, D
      // down and A up do nothing, and D up releases. Repeated key-downs fail the insert and are
      // ignored too.
      if (!b->held_.insert(k).second || b->held_.size() != 1) continue;  // already pressed by another key
      if (Pointable(o)) PressOn(b->pointer_, o, {});
    } else {
      if (b->held_.erase(k) == 0 || !b->held_.empty()) continue;
      // Passing the object itself as the release point lets the click through; if it can no longer
      // be pointed at, null leaves only onPointerUp.
      Release(b->pointer_, Pointable(o) ? o : nullptr, false);
    }
  }
}

void UI::PressOn(int id, GameObject* hit, Vec2 pixel) {
  Impl::Press p;
  p.start = p.last = pixel;
  GameObject* target = HandlerTarget(hit);
  p.target.Reset(target);
  // Searched from the hit object, not the target, so a drag can start on plain graphics inside a
  // list.
  p.scroll.Reset(ScrollAncestor(hit));
  // Stored before the handler runs, so IsPressed is already true inside onPointerDown and a
  // release from there finds the press.
  impl_->presses[id] = p;
  if (!target) return;
  if (auto* t = target->GetComponent<EventTrigger>(); t && t->isActiveAndEnabled()) t->onPointerDown.Invoke(*target);
}

void UI::Release(int id, GameObject* over, bool cancelled) {
  auto it = impl_->presses.find(id);
  if (it == impl_->presses.end()) return;
  // Copied and erased before handlers run: they may add or remove presses, and IsPressed no longer
  // counts this one.
  const Impl::Press p = it->second;
  impl_->presses.erase(it);
  Handle<GameObject> target = p.target;
  if (!target || !target->activeInHierarchy() || target->destroyRequested()) return;
  // Sent for cancelled presses and drags as well, so it pairs with onPointerDown; only the clicks
  // below are held back.
  if (auto* t = target->GetComponent<EventTrigger>(); t && t->isActiveAndEnabled()) t->onPointerUp.Invoke(*target);
  // The target is tested again because onPointerUp may have destroyed it. A click also needs the
  // release point to resolve to the same handler, so letting go over a button's label still
  // counts.
  if (cancelled || !p.clickable || !target || HandlerTarget(over) != target.get()) return;
  if (auto* b = target->GetComponent<Button>(); b && b->IsInteractable()) b->onClick.Invoke(*target);
  // onClick may have destroyed the object that also carries the toggle.
  if (!target) return;
  if (auto* tg = target->GetComponent<Toggle>(); tg && tg->IsInteractable()) tg->Clicked();
}

// ---- Scripted pointers -----------------------------------------------------------

bool UI::PressByPath(std::string_view path) {
  GameObject* o = engine().Find(path);
  if (!Pointable(o)) return false;
  // Pressing a path that is already held cancels the earlier press first, so a path has at most
  // one scripted pointer.
  if (auto it = impl_->scripted.find(path); it != impl_->scripted.end()) {
    Release(it->second, nullptr, true);
    impl_->scripted.erase(it);
  }
  const int id = NewSyntheticPointer();
  impl_->scripted.emplace(std::string(path), id);
  PressOn(id, o, {});
  return true;
}

// True means that the path was held, not that a click happened: the object may have gone or become
// unpointable since.
bool UI::ReleaseByPath(std::string_view path) {
  auto it = impl_->scripted.find(path);
  if (it == impl_->scripted.end()) return false;
  const int id = it->second;
  // Removed before Release, so a handler may press the same path again.
  impl_->scripted.erase(it);
  GameObject* o = engine().Find(path);
  Release(id, Pointable(o) ? o : nullptr, false);
  return true;
}

bool UI::ClickByPath(std::string_view path) { return PressByPath(path) && ReleaseByPath(path); }

// ---- Drawing ---------------------------------------------------------------------

void UI::EndFrame(float) {
  RenderDevice* d = device();
  if (!drawInEndFrame || !d) return;
  // A frame the drawing subsystem skips (headless, not saved) gets no UI either.
  if (const Graphics* g = engine().TryGet<Graphics>(); g && g->device() == d && !g->drawing()) return;
  Draw(*d);
}

void UI::Draw(RenderDevice& device) {
  impl_->Layout(engine(), device.view(), impl_->PressedTargets());
  for (const Impl::Node& n : impl_->nodes) {
    if (n.alpha <= 0 || n.rect.w <= 0 || n.rect.h <= 0) continue;
    if (n.clipped && !Overlaps(n.rect, n.clip)) continue;  // scrolled out of its list
    if (const Image* img = n.image) {
      Color c = Mul(img->color, n.tint);
      c.a *= n.alpha;
      const float fill = Clamp(img->fillAmount, 0, 1);
      if (c.a > 0 && fill > 0) {
        if (img->sprite.empty()) {
          device.FillRect({n.rect.x, n.rect.y, n.rect.w * fill, n.rect.h}, c);
        } else {
          ImageDraw d;
          d.image = img->sprite;
          d.dst = n.rect;
          if (img->preserveAspect) {
            const Vec2 size = device.ImageSize(img->sprite);
            // An image of unknown size keeps the full rectangle, which also avoids dividing by
            // zero. A 200x100 image in a 300x300 box gets scale min(1.5, 3) = 1.5, so it is drawn
            // 300x150 with 75 free above and below.
            if (size.x > 0 && size.y > 0) {
              const float s = std::min(n.rect.w / size.x, n.rect.h / size.y);
              d.dst = {n.rect.x + (n.rect.w - size.x * s) / 2, n.rect.y + (n.rect.h - size.y * s) / 2, size.x * s,
                       size.y * s};
            }
          }
          d.rotationDeg = n.rotation;
          d.tint = c;
          d.fill = fill;
          device.DrawImage(d);
        }
      }
    }
    if (const Text* txt = n.text; txt && !txt->text.empty()) {
      TextDraw d;
      d.text = txt->text;
      d.box = n.rect;
      // A font size of 20 at 0.25 pixels per unit gives 5 pixels; the raster size below is then
      // min(20, 10) = 10.
      d.pixelSize = static_cast<float>(txt->fontSize) * n.pixelsPerUnit;
      // Small glyphs' whole-pixel advances widen the lines, so that in a small
      // view a text breaks where the reference does not (a third line that
      // runs into what stands above): small text is rendered and laid out at
      // twice its size, or at most its reference size, and drawn scaled down.
      if (n.pixelsPerUnit < 1)
        d.rasterSize = std::min(static_cast<float>(txt->fontSize), std::round(2 * d.pixelSize));
      d.color = Mul(txt->color, n.tint);
      d.color.a *= n.alpha;
      // An unrecognised alignment falls back to the centre on both axes.
      const auto align = ui::ParseAlignment(txt->alignment).value_or(std::make_pair(1, 1));
      d.alignX = align.first;
      d.alignY = align.second;
      d.wrap = txt->wrap;
      d.bold = txt->bold;
      if (const Shadow* s = n.shadow) {
        d.shadow = true;
        d.shadowColor = Mul(s->effectColor, n.tint);
        d.shadowColor.a *= n.alpha;
        d.shadowOffset = s->effectDistance * n.pixelsPerUnit;
      }
      // Invisible text is still submitted when its shadow can be seen.
      if (d.color.a > 0 || (d.shadow && d.shadowColor.a > 0)) device.DrawText(d);
    }
  }
}

}  // namespace wl
