#pragma once
// The SDL_Renderer back-end, private to the engine. Art is rasterised from
// SVG at the size it is shown, in steps of 2^(1/8) so that a sprite whose
// scale animates does not rasterise again every frame; sizes that fall out
// of use are dropped. Text lines are rendered once in each colour they are
// drawn in: a colour or alpha applied at draw time would make the software
// renderer blend every pixel the slow way. For the same reason an alpha
// that holds from frame to frame is baked into the line as well, and so
// are a flip or a tint that holds on a raster. Soft art may ask to be
// rasterised at a fraction of the size it is drawn at; it is drawn scaled
// up, smoothed.
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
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
  /// Copies held of an image's rasters with a flip or a tint baked in.
  int CachedVariants(const std::string& image) const;
  /// Textures held for blended fills, one a colour.
  int FillTextures() const { return static_cast<int>(fills_.size()); }
  /// Whether the band that soft art is scaled up in is held.
  bool HoldsScaleBand() const { return band_ != nullptr; }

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
    /// Every pixel opaque: `texture` is in the output's own format and a
    /// one-to-one copy is a plain copy of memory.
    bool solid = false;
    /// What is baked into the pixels of a variant (see Variant).
    int flip = 0;
    uint32_t tint = 0xFFFFFFFFu;
    /// The last few tints asked of a raster and the frame each was first
    /// asked in: a tint asked again in a later frame is baked into a
    /// variant, one that changes every frame (a fade) is not.
    std::vector<std::pair<uint32_t, uint64_t>> askedTints;
  };
  /// What the look at a raster's pixels found, for the software renderer:
  /// whether all are opaque, and when not, the pieces of a large one.
  // No member initialisers: clang cannot default-construct a nested class
  // that has them inside the optional of its enclosing class.
  struct Looked {
    bool opaque;
    std::vector<Tile> tiles;
  };
  /// One raster to make: the size decided on the main thread, the pixels
  /// made anywhere (reading, the cache, rasterising, the look at them), the texture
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
    bool software = false;  // the pixels are looked at for the software renderer
    // What came of it.
    SDL_Surface* surface = nullptr;
    std::filesystem::path keepAs;  // set when the raster is to be kept for the next launch
    std::optional<Looked> looked;  // taken when `software`
    std::string problem;           // why the art is drawn as a magenta box
  };
  struct Art {
    Vec2 natural;
    bool svg = true;
    bool missing = false;
    /// The fraction of its drawn size the art is rasterised at (soft art
    /// asks for less than 1 in its file, see art::SvgRasterScale); such a
    /// raster is drawn scaled up, smoothed.
    float rasterScale = 1;
    std::vector<Raster> rasters;
    /// Copies of rasters with a flip or a tint baked in, for the software
    /// renderer, whose flipped or tinted copies are several times slower.
    std::vector<Raster> variants;
  };
  struct TextTexture {
    SDL_Texture* texture;
    int w, h;
    uint64_t lastUsed;
  };
  /// A texture of one colour for blended fills, in the output's format.
  struct FillTexture {
    SDL_Texture* texture;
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
  /// A camera's clear colour is put off as well: whatever opaque art covers
  /// before anything else is drawn need not be filled first. Fills what is
  /// left uncovered.
  void FlushClear();
  /// Marks a rectangle as covered by opaque pixels, while a clear waits.
  void Cover(const SDL_Rect& r);
  /// Both of the above: the output is ready for blended drawing.
  void Ready() {
    FillBlackIfPending();
    FlushClear();
  }
  static std::vector<Tile> TilesOf(const SDL_Surface* argb);
  /// Every pixel of the ARGB8888 surface opaque.
  static bool Opaque(const SDL_Surface* argb);
  /// Makes the textures (and pieces) of a raster from its ARGB8888 pixels;
  /// with `looked`, what a look at those pixels found already (a raster
  /// made aside), which saves looking again on the main thread.
  bool Build(Raster& r, SDL_Surface* argb, Looked* looked = nullptr);
  /// The raster with `flip` and `tint` baked in, made from r's pixels; r
  /// itself when there is nothing to bake or it is not worth it yet.
  const Raster* Variant(Art& a, Raster& r, int flip, Color tint);
  /// The variant of r with that flip and tint when one is held, marked as drawn.
  Raster* HeldVariant(Art& a, const Raster& r, int flip, uint32_t rgba);
  static void Free(Raster& r);
  /// The pieces of r in columns x0 to x0 + srcW, those columns placed at x.
  void DrawTiles(const Raster& r, int x0, int srcW, int x, int y);
  /// Columns x0 to x0 + srcW of r (mirrored as `flip` says) stretched over
  /// dst with linear filtering and tinted, for the software renderer: the
  /// part in view is scaled up on the CPU a band of rows at a time, the tint
  /// applied, and each band copied one to one. False when it could not be
  /// drawn that way (nothing was drawn).
  bool DrawScaledUp(const Raster& r, int x0, int srcW, int flip, const SDL_Rect& dst, Color tint);
  void FreeBand();
  SDL_Texture* FillTextureFor(Color c);
  Art& ArtFor(const std::string& image);
  Raster* RasterFor(const std::string& image, float w, float h);
  /// The raster step for drawing `a` at w x h, and the raster of that step
  /// when one is held.
  int StepFor(const Art& a, float w, float h) const;
  Raster* HeldRaster(Art& a, int step);
  RasterJob PlanRaster(const Art& a, const std::string& image, float w, float h, int step) const;
  /// The pixels of a planned raster; touches nothing of the device, so jobs
  /// run side by side. Large art is rasterised in bands, also side by side.
  static void MakeRaster(RasterJob& job);
  static bool RasteriseInBands(RasterJob& job, const std::string& doc);
  Raster* FinishRaster(RasterJob& job);
  /// In a frame that waits for rasters, every drawing call from the first
  /// art that must be made on is kept here and drawn once they are made.
  bool DeferImage(const ImageDraw& d);
  void DrawDeferred();
  struct ClearCall { Color c; };
  struct FillCall { PixelRect r; Color c; };
  struct LineCall { std::vector<Vec2> pixels; float width; Color c; };
  using Deferred = std::variant<ClearCall, ImageDraw, FillCall, LineCall, TextDraw>;
  TTF_Font* FontFor(int px, bool bold);
  /// The line in `color`; its alpha is baked in once the same alpha is asked
  /// in a later frame, else left in *alphaMod for the copy to apply.
  const TextTexture* LineTexture(const std::string& s, int px, bool bold, TTF_Font* font, Color color,
                                 uint8_t* alphaMod);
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
  /// Frees the rasters, variants, fill and line textures and layouts whose
  /// last use `stale` says is too old.
  template <class Stale>
  void DropStale(Stale stale);
  std::vector<RasterJob> jobs_;     // rasters this frame waits for
  std::vector<Deferred> deferred_;  // its drawing from the first of them on
  PixelRect view_{};
  uint64_t frame_ = 0;
  bool software_ = false;     // the renderer blends on the CPU
  /// The pixel format of the output when it is 32-bit RGB in the order of
  /// ARGB8888 (with or without alpha); 0 otherwise.
  uint32_t outputFormat_ = 0;
  bool clearPending_ = false;
  Color clearColour_{};
  std::vector<SDL_Rect> covered_;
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
  /// Text lines asked at an alpha below 1, and the frame they were first
  /// asked in (see LineTexture).
  std::unordered_map<std::string, uint64_t> askedAlpha_;
  std::unordered_map<uint32_t, FillTexture> fills_;  // key: RGB
  /// DrawScaledUp's band of rows, ARGB8888 as wide as the view, and the
  /// frame it was last used in; with the source columns and weights of the
  /// last draw and two source rows scaled across.
  SDL_Texture* band_ = nullptr;
  int bandW_ = 0;
  uint64_t bandUsed_ = 0;
  std::vector<int> bandCols_;
  std::vector<uint16_t> bandWeights_;
  std::vector<uint32_t> bandRows_[2];
};

}  // namespace wl
