#pragma once
// The SDL_Renderer back-end, private to the engine. Art is rasterised from
// SVG at the size it is shown, in steps of 2^(1/8) so that a sprite whose
// scale animates does not rasterise again every frame; sizes that fall out
// of use are dropped. Text lines are rendered once in each colour they are
// drawn in, only their alpha set at draw time: a colour tint would make the
// software renderer blend every pixel the slow way.
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/RenderDevice.h"
#include "engine/Window.h"
#include "render/TextLayout.h"

namespace wl {

class SdlRenderDevice final : public RenderDevice {
 public:
  /// Takes the renderer and, for an offscreen device, the surface it draws
  /// into; both are freed with the device.
  SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target, const DeviceOptions& opts);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;
  /// The user's cache folder for rasters: $XDG_CACHE_HOME or ~/.cache, then
  /// windloft/rasters; empty when neither is known.
  static std::filesystem::path DefaultRasterCache();

  PixelRect view() const override { return view_; }
  void BeginFrame() override;
  void Clear(Color c) override;
  void DrawImage(const ImageDraw& d) override;
  void FillRect(const PixelRect& r, Color c) override;
  void DrawPolyline(const std::vector<Vec2>& pixels, float width, Color c) override;
  void DrawText(const TextDraw& t) override;
  void Present() override;
  bool SaveScreenshot(const std::string& path, std::string* error) override;
  Vec2 ImageSize(const std::string& image) override;
  void SetFontFile(const std::string& path) override;
  void SetArtRoot(const std::filesystem::path& artRoot) override;
  void SceneChanged() override { dropUndrawn_ = true; }

  /// The whole output as 0xAARRGGBB, row by row from the top.
  bool ReadPixels(std::vector<uint32_t>& argb, int& w, int& h, std::string* error);
  SDL_Renderer* renderer() const { return renderer_; }
  /// Holds Present to at most `hz` frames a second, for a window whose
  /// renderer has no vsync; 0 lets it run free.
  void PaceTo(int hz);
  /// Rasterised sizes currently held for an image (tests watch the churn).
  int CachedSizes(const std::string& image) const;
  /// Their sizes in pixels, in the order they were made.
  std::vector<Vec2> RasterSizes(const std::string& image) const;

 private:
  /// A piece of a large raster for the software renderer: pieces with
  /// nothing in them are never drawn and fully opaque ones are copied
  /// without blending, so only the edges of the art pay for blending.
  struct Tile {
    SDL_Rect src;
    bool opaque;
  };
  struct Raster {
    int step;  // the raster scale is 2^(step/8)
    SDL_Texture* texture;
    int w, h;
    uint64_t lastUsed;
    std::vector<Tile> tiles;  // empty: drawn whole
  };
  /// One raster to make: the size decided on the main thread, the pixels
  /// made anywhere (reading, the cache, rasterising, the tiles), the texture
  /// again on the main thread.
  struct RasterJob {
    std::string image;
    int step = 0;
    bool svg = true;
    Vec2 natural;
    std::string path;
    int rasterW = 0, rasterH = 0;  // the raster wanted
    int rw = 0, rh = 0;            // what to ask the rasteriser for
    bool reshaped = false;
    std::filesystem::path cacheFolder;
    bool tiled = false;
    // What came of it.
    SDL_Surface* surface = nullptr;
    std::filesystem::path keepAs;  // set when the raster is to be kept for the next launch
    std::vector<Tile> tiles;
    std::string problem;           // why the art is drawn as a magenta box
  };
  struct Art {
    Vec2 natural;
    bool svg = true;
    bool missing = false;
    std::vector<Raster> rasters;
  };
  struct TextTexture {
    SDL_Texture* texture;
    int w, h;
    uint64_t lastUsed;
  };
  struct LaidText {
    std::vector<text::Line> lines;
    uint64_t lastUsed;
  };
  struct Font {
    TTF_Font* font;
    uint64_t lastUsed;
  };

  void UpdateOutput();
  /// The black of BeginFrame, put off until something is drawn so that a
  /// first Clear over the whole view need not fill it twice.
  void FillBlackIfPending(bool barsOnly = false);
  static std::vector<Tile> TilesOf(const SDL_Surface* argb);
  void DrawTiles(const Raster& r, int srcW, int x, int y, int flip);
  Art& ArtFor(const std::string& image);
  const Raster* RasterFor(const std::string& image, float w, float h);
  /// The raster step for drawing `a` at w x h, and the raster of that step
  /// when one is held.
  int StepFor(const Art& a, float w, float h) const;
  Raster* HeldRaster(Art& a, int step);
  RasterJob PlanRaster(const Art& a, const std::string& image, float w, float h, int step) const;
  /// The pixels of a planned raster; touches nothing of the device, so jobs
  /// run side by side. Large art is rasterised in bands, also side by side.
  static void MakeRaster(RasterJob& job);
  static bool RasteriseInBands(RasterJob& job, const std::string& doc);
  const Raster* FinishRaster(RasterJob& job);
  /// In a frame that waits for rasters, every drawing call from the first
  /// art that must be made on is kept here and drawn once they are made.
  bool DeferImage(const ImageDraw& d);
  void DrawDeferred();
  struct ClearCall { Color c; };
  struct FillCall { PixelRect r; Color c; };
  struct LineCall { std::vector<Vec2> pixels; float width; Color c; };
  using Deferred = std::variant<ClearCall, ImageDraw, FillCall, LineCall, TextDraw>;
  TTF_Font* FontFor(int px, bool bold);
  const TextTexture* LineTexture(const std::string& s, int px, bool bold, TTF_Font* font, Color color);
  void Sweep();
  void DropArt();
  void DropText();
  void Log(const std::string& msg) const;
  static std::filesystem::path CachedRasterPath(const std::filesystem::path& folder, const std::string& doc, int w,
                                                int h);
  static SDL_Surface* LoadCachedRaster(const std::filesystem::path& file, int w, int h);
  static void SaveCachedRaster(const std::filesystem::path& file, const SDL_Surface* argb, uintptr_t tag);

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  std::function<void(const std::string&)> log_;
  std::filesystem::path artRoot_;
  std::filesystem::path rasterCache_;
  std::vector<std::thread> cacheWriters_;
  bool rasteriseAside_ = false;
  bool dropUndrawn_ = false;  // at the end of the next frame's drawing
  /// Drops the rasters and texts the current frame has not drawn.
  void DropUndrawn();
  std::vector<RasterJob> jobs_;     // rasters this frame waits for
  std::vector<Deferred> deferred_;  // its drawing from the first of them on
  PixelRect view_{};
  uint64_t frame_ = 0;
  bool software_ = false;     // the renderer blends on the CPU
  std::chrono::nanoseconds framePace_{0};
  std::chrono::steady_clock::time_point lastPresent_{};
  bool blackPending_ = false;

  std::unordered_map<std::string, Art> art_;
  std::string fontOverride_;
  std::string fontPath_;
  int fontIndex_ = 0;
  bool fontResolved_ = false, fontFailed_ = false;
  bool fontChecked_ = false, textFailed_ = false;
  std::map<int, Font> fonts_;  // key: pixel size * 2 + bold
  std::unordered_map<std::string, TextTexture> lineTextures_;
  std::unordered_map<std::string, LaidText> layouts_;
};

}  // namespace wl
