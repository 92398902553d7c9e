#pragma once
// Drawing of the world: cameras in depth order, each clearing (or not) and
// then drawing its renderers sorted by sorting layer, order and age. Also the
// per-step visibility check behind OnBecameInvisible, which runs headless too.
//
// The app installs a device (a window or an offscreen surface) and presents
// after the engine's frame; the UI subsystem draws after this one through the
// same device.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/RenderDevice.h"

namespace wl {

class Assets;
class Camera;
class Renderer;
class SpriteRenderer;

class Graphics : public Subsystem {
 public:
  /// Where drawing sits among the subsystems' hooks; the UI draws above it.
  static constexpr int kOrder = 100;

  explicit Graphics(Engine& e);
  ~Graphics() override;
  int order() const override { return kOrder; }

  // ---- Device --------------------------------------------------------------
  /// The device to draw on (not owned); nullptr draws nothing.
  void SetDevice(RenderDevice* device);
  RenderDevice* device() const { return device_; }
  /// Off: EndFrame draws nothing although a device is set (headless runs
  /// switch it on for the frames they save).
  void SetDrawing(bool on) { drawing_ = on; }
  /// Whether this frame is drawn: a device is set and drawing is on. The UI
  /// draws only when this holds.
  bool drawing() const { return device_ != nullptr && drawing_; }
  /// Shows the frame if one was drawn.
  void Present();
  /// The device's view, or the 1280x720 reference when there is no device.
  PixelRect view() const;

  // ---- Sorting layers ------------------------------------------------------
  /// Back to front; by default "Background", "Default", "Foreground", "UI".
  void SetSortingLayers(std::vector<std::string> names);
  const std::vector<std::string>& sortingLayers() const { return sortingLayers_; }
  /// Position in the list; an unknown name sorts as "Default".
  int SortingLayerIndex(std::string_view name) const;

  // ---- Cameras -------------------------------------------------------------
  /// Active, enabled cameras in drawing order (ascending depth, then age).
  std::vector<Camera*> ActiveCameras() const;
  /// The active camera with the highest depth; nullptr when there is none.
  Camera* mainCamera() const;
  /// Between the world and output pixels through the main camera; identity
  /// when there is no camera.
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 pixel) const;

  // ---- Art -----------------------------------------------------------------
  /// Natural size in pixels of an art file under assets/art, read from the
  /// file itself (no device needed) and cached; {0,0} if it cannot be read.
  Vec2 ImageSize(const std::string& image);
  std::filesystem::path artRoot() const;
  /// Changes whenever sizes read so far may no longer hold (the art root moved).
  uint64_t artEpoch();
  /// The same as last found, without looking at the root again; the
  /// visibility check and the drawing look once before their walks.
  uint64_t knownArtEpoch() const { return artEpoch_; }

  // ---- Frame ---------------------------------------------------------------
  /// Draws every camera now (EndFrame does this when drawing()).
  void DrawCameras();
  /// Recomputes SpriteRenderer::isVisible of the sprites whose object has an
  /// OnBecameInvisible listener and sends it to those whose sprite left every
  /// camera's view. Runs every fixed step; the other sprites are not looked at.
  void UpdateVisibility();
  /// Renderers drawn in the last DrawCameras, over all cameras.
  int lastDrawCount() const { return lastDrawCount_; }

  void EndFrame(float unscaledDt) override;
  void Dispatch() override { UpdateVisibility(); }
  void ComponentDestroyed(Component& c) override;

  /// Called by Renderer::Awake and Camera::Awake.
  void Register(Renderer& r);
  void Register(Camera& c);

 private:
  Assets& assets() const;

  struct Entry {
    Renderer* renderer;
    uint64_t serial;
  };
  RenderDevice* device_ = nullptr;
  bool drawing_ = true;
  bool frameDrawn_ = false;
  std::vector<std::string> sortingLayers_;
  int defaultLayer_ = 1;
  std::vector<Entry> renderers_;
  std::vector<SpriteRenderer*> sprites_;
  std::vector<std::pair<Camera*, uint64_t>> cameras_;
  uint64_t nextSerial_ = 1;
  std::unordered_map<std::string, Vec2> imageSizes_;
  std::string imageSizesRoot_;
  uint64_t artEpoch_ = 1;
  std::vector<std::pair<const Camera*, Rect>> views_;
  std::vector<SpriteRenderer*> watched_;  // sprites of objects with a listener
  uint64_t watchedEpoch_ = 0;
  std::vector<Handle<GameObject>> left_;
  // Every camera by depth then age, and the depths it was sorted by.
  const std::vector<Camera*>& SortedCameras() const;
  mutable std::vector<Camera*> sorted_;
  mutable std::vector<float> sortedDepths_;
  mutable bool camerasChanged_ = true;
  std::vector<Camera*> drawCameras_;
  mutable Assets* assets_ = nullptr;
  std::filesystem::path deviceArtRoot_;
  int lastDrawCount_ = 0;
};

}  // namespace wl
