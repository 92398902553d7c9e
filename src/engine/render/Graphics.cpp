/*
 * Keeps track of renderers and cameras, draws the frame through the device and tells listening
 * objects when a sprite leaves view. Components enter through Register and must leave through
 * ComponentDestroyed, because the lists hold raw pointers. EndFrame leads to DrawCameras, which
 * draws camera by camera in depth order, and Present then shows the frame only if one was begun.
 * UpdateVisibility is a separate pass that uses the same cameras and bounds test. Image sizes are
 * cached here until the asset root changes.
 */
#include "engine/Graphics.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Sprite.h"
#include "render/ArtSize.h"

namespace wl {

// Fits the largest rectangle of the given aspect into the output and centres it on whole pixels.
// An output of 1600 x 1200 with aspect 2 gives {0, 200, 1600, 800}. Impossible input gives an
// empty view.
PixelRect LetterboxView(int outW, int outH, float aspect) {
  if (outW <= 0 || outH <= 0 || aspect <= 0) return {0, 0, 0, 0};
  float w = static_cast<float>(outW), h = static_cast<float>(outH);
  if (w > h * aspect) w = std::round(h * aspect);
  else h = std::round(w / aspect);
  return {std::floor((static_cast<float>(outW) - w) / 2), std::floor((static_cast<float>(outH) - h) / 2), w, h};
}

namespace {
// Edges count: a sprite touching the border of the view is still in it.
bool Touches(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
}  // namespace

// Listed from back to front: the position in this list is the first sort key when drawing.
Graphics::Graphics(Engine& e) : Subsystem(e) { SetSortingLayers({"Background", "Default", "Foreground", "UI"}); }

Graphics::~Graphics() = default;

// Forgetting the art root makes the next DrawCameras send it to the new device, and clearing
// frameDrawn_ keeps Present from showing a frame that this device never began.
void Graphics::SetDevice(RenderDevice* device) {
  device_ = device;
  deviceArtRoot_.clear();
  frameDrawn_ = false;
}

void Graphics::Present() {
  if (device_ && frameDrawn_) device_->Present();
  frameDrawn_ = false;
}

// Without a device a fixed view stands in, so coordinate conversions still give usable numbers.
PixelRect Graphics::view() const { return device_ ? device_->view() : PixelRect{0, 0, 1280, 720}; }

void Graphics::SetSortingLayers(std::vector<std::string> names) {
  sortingLayers_ = std::move(names);
  const auto it = std::find(sortingLayers_.begin(), sortingLayers_.end(), "Default");
  // Unknown layer names fall back to this index, which is 0 when the list has no "Default".
  defaultLayer_ = it == sortingLayers_.end() ? 0 : static_cast<int>(it - sortingLayers_.begin());
}

int Graphics::SortingLayerIndex(std::string_view name) const {
  for (size_t i = 0; i < sortingLayers_.size(); ++i)
    if (sortingLayers_[i] == name) return static_cast<int>(i);
  return defaultLayer_;
}

const std::vector<Camera*>& Graphics::SortedCameras() const {
  // Asked every step and by every conversion through the main camera: sorted
  // again only when a camera came, went or changed its depth.
  bool stale = camerasChanged_ || sortedDepths_.size() != sorted_.size();
  // The depths are compared with copies because depth can change without notice to this class. The
  // !stale test also protects memory: after a camera is destroyed sorted_ may still hold its
  // pointer, and camerasChanged_ keeps the loop from following it.
  for (size_t i = 0; !stale && i < sorted_.size(); ++i) stale = sorted_[i]->depth != sortedDepths_[i];
  if (stale) {
    sorted_.clear();
    for (const auto& [cam, serial] : cameras_) sorted_.push_back(cam);
    // Stable, so cameras of equal depth stay in the order they registered.
    std::stable_sort(sorted_.begin(), sorted_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    sortedDepths_.clear();
    for (const Camera* c : sorted_) sortedDepths_.push_back(c->depth);
    camerasChanged_ = false;
  }
  return sorted_;
}

std::vector<Camera*> Graphics::ActiveCameras() const {
  std::vector<Camera*> out;
  for (Camera* cam : SortedCameras())
    if (cam->isActiveAndEnabled()) out.push_back(cam);
  return out;
}

// Searches from the back, so the active camera with the greatest depth wins, and among equals the
// one registered last. Null when no camera is active.
Camera* Graphics::mainCamera() const {
  const std::vector<Camera*>& cams = SortedCameras();
  for (auto it = cams.rbegin(); it != cams.rend(); ++it)
    if ((*it)->isActiveAndEnabled()) return *it;
  return nullptr;
}

Vec2 Graphics::WorldToScreen(Vec2 world) const {
  const Camera* cam = mainCamera();
  return cam ? cam->WorldToPixel(world, view()) : world;
}

Vec2 Graphics::ScreenToWorld(Vec2 pixel) const {
  const Camera* cam = mainCamera();
  return cam ? cam->PixelToWorld(pixel, view()) : pixel;
}

Assets& Graphics::assets() const {
  if (!assets_) assets_ = &engine().Get<Assets>();
  return *assets_;
}

std::filesystem::path Graphics::artRoot() const { return assets().root() / "art"; }

// Compares the asset root with the one the cached sizes came from; on a change it empties the
// cache and raises the number. Calling it therefore has an effect even when the result is ignored.
uint64_t Graphics::artEpoch() {
  const std::string& root = assets().root().native();
  if (root != imageSizesRoot_) {
    imageSizes_.clear();
    imageSizesRoot_ = root;
    ++artEpoch_;
  }
  return artEpoch_;
}

Vec2 Graphics::ImageSize(const std::string& image) {
  if (image.empty()) return {};
  // Sprites ask every step and every frame, so the common case is one
  // string compare and one lookup, with no path built.
  artEpoch();
  if (auto it = imageSizes_.find(image); it != imageSizes_.end()) return it->second;
  const std::filesystem::path file = artRoot() / image;
  const Vec2 size = art::ReadNaturalSize(file);
  if (size.x <= 0 || size.y <= 0) engine().Log("art \"" + image + "\" cannot be read (" + file.string() + "); it takes 1x1 units");
  // Failures are stored too, so an unreadable image is logged once per root and not at every
  // request.
  imageSizes_.emplace(image, size);
  return size;
}

void Graphics::Register(Renderer& r) {
  // The serial only grows, so it records the order of registration and settles ties when drawing.
  renderers_.push_back({&r, nextSerial_++});
  if (auto* s = dynamic_cast<SpriteRenderer*>(&r)) {
    sprites_.push_back(s);
    if (s->gameObject().hooks() & kHookBecameInvisible) watched_.push_back(s);
  }
}

void Graphics::Register(Camera& c) {
  cameras_.emplace_back(&c, nextSerial_++);
  camerasChanged_ = true;
}

// Must be called while the component is still whole: the casts need its full type, which is gone
// once a base destructor runs.
void Graphics::ComponentDestroyed(Component& c) {
  if (auto* r = dynamic_cast<Renderer*>(&c)) {
    std::erase_if(renderers_, [r](const Entry& e) { return e.renderer == r; });
    if (auto* s = dynamic_cast<SpriteRenderer*>(r)) {
      std::erase(sprites_, s);
      std::erase(watched_, s);
    }
  } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
    std::erase_if(cameras_, [cam](const auto& e) { return e.first == cam; });
    camerasChanged_ = true;
  }
}

void Graphics::DrawCameras() {
  // Reset before the device check, so the count does not linger from an earlier frame when there
  // is no device.
  lastDrawCount_ = 0;
  if (!device_) return;
  const std::filesystem::path root = artRoot();
  if (root != deviceArtRoot_) {
    device_->SetArtRoot(root);
    deviceArtRoot_ = root;
  }
  artEpoch();
  device_->BeginFrame();
  frameDrawn_ = true;
  const PixelRect v = device_->view();
  struct Item {
    int layer, order;
    uint64_t serial;
    Renderer* r;
  };
  std::vector<Item> items;
  items.reserve(renderers_.size());
  // A separate list, because bounds and drawing code may ask for the main camera, and that can
  // sort the shared list again during the loop.
  drawCameras_.clear();
  for (Camera* cam : SortedCameras())
    if (cam->isActiveAndEnabled()) drawCameras_.push_back(cam);
  for (Camera* cam : drawCameras_) {
    if (cam->clearMode == Camera::ClearMode::Solid) device_->Clear(cam->backgroundColor);
    const Rect seen = cam->ViewRect();
    items.clear();
    for (const Entry& e : renderers_) {
      Renderer* r = e.renderer;
      // The cheap tests come first; working out bounds can cost far more.
      if (!r->isActiveAndEnabled() || !cam->DrawsLayer(r->gameObject().layer())) continue;
      Rect b;
      if (!r->WorldBounds(*this, b) || !Touches(b, seen)) continue;
      items.push_back({SortingLayerIndex(r->sortingLayer), r->sortingOrder, e.serial, r});
    }
    // Serials are unique, so the order is fully determined without a stable sort. Layer outranks
    // order: layer 1 with order 5 is drawn before layer 2 with order 0.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      return std::tie(a.layer, a.order, a.serial) < std::tie(b.layer, b.order, b.serial);
    });
    const DrawContext ctx{*this, *device_, *cam, v};
    for (const Item& it : items) it.r->Draw(ctx);
    // A renderer drawn by two cameras counts twice.
    lastDrawCount_ += static_cast<int>(items.size());
  }
}

void Graphics::UpdateVisibility() {
  // Only the sprites of objects that listen: nobody else hears the answer,
  // and a long course has hundreds of sprites and no listener among them.
  if (const uint64_t epoch = engine().invisibleListenerEpoch(); epoch != watchedEpoch_) {
    // The set of listening objects has changed, so the watch list is built afresh from all
    // sprites.
    watchedEpoch_ = epoch;
    watched_.clear();
    for (SpriteRenderer* s : sprites_)
      if (s->gameObject().hooks() & kHookBecameInvisible) watched_.push_back(s);
  }
  if (watched_.empty()) return;
  artEpoch();
  // Each active camera's rectangle is worked out once here and reused for every watched sprite.
  views_.clear();
  for (const Camera* cam : SortedCameras())
    if (cam->isActiveAndEnabled()) views_.emplace_back(cam, cam->ViewRect());
  left_.clear();
  for (SpriteRenderer* s : watched_) {
    bool seen = false;
    const bool live = s->isActiveAndEnabled() && !s->gameObject().destroyRequested();
    Rect b;
    if (live && s->WorldBounds(*this, b)) {
      const int layer = s->gameObject().layer();
      for (const auto& [cam, seenRect] : views_)
        if (cam->DrawsLayer(layer) && Touches(b, seenRect)) { seen = true; break; }
    }
    // Only leaving the view is news; a sprite switched off just stops being seen.
    if (s->isVisible && !seen && live) {
      GameObject* o = &s->gameObject();
      // An object with several sprites leaving in the same pass is told once.
      if (std::find(left_.begin(), left_.end(), o) == left_.end()) left_.emplace_back(o);
    }
    s->isVisible = seen;
  }
  // Handlers may destroy or create objects (and so change the lists); the
  // departures above are already settled.
  const std::vector<Handle<GameObject>> left = std::move(left_);
  // A moved-from vector has unspecified contents; this brings it back to empty.
  left_.clear();
  for (const Handle<GameObject>& h : left) {
    GameObject* o = h.get();
    // The size is read again each turn because a handler may add or remove components.
    for (size_t i = 0; o && i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (c->isActiveAndEnabled()) c->OnBecameInvisible();
      // The handler may have destroyed the object, so the handle is asked again; null ends the
      // loop.
      o = h.get();
    }
  }
}

void Graphics::EndFrame(float) {
  if (drawing()) DrawCameras();
}

}  // namespace wl
