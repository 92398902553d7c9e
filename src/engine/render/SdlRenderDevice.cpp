#include "render/SdlRenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>

#include <unistd.h>

#include "engine/Assets.h"
#include "engine/OutputFile.h"
#include "engine/RichText.h"
#include "render/ArtSize.h"
#include "render/FontLocator.h"

namespace wl {

namespace {

constexpr int kStepsPerOctave = 8;
constexpr int kMaxRaster = 4096;
// Textures not drawn for this many frames are dropped at the next sweep.
constexpr uint64_t kKeepFrames = 120;
constexpr uint64_t kSweepEvery = 60;
// Rasters of at least this many pixels are drawn in pieces on a software
// renderer; below it the extra copies cost more than the blending saved.
constexpr int kTileFrom = 128 * 128;
constexpr int kBandH = 16, kMinRun = 32;

SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

void Tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, c.R8(), c.G8(), c.B8());
  SDL_SetTextureAlphaMod(t, c.A8());
}

bool IsSvg(const std::string& image) {
  const auto dot = image.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = image.substr(dot + 1);
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext == "svg";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint64_t Fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

constexpr char kRasterMagic[8] = {'w', 'l', 'r', 'a', 's', 't', '0', '1'};

// The outer element's view box, when it has one that reads as four numbers.
std::optional<std::array<float, 4>> ParseViewBox(std::string_view v) {
  std::array<float, 4> box{};
  std::string text(v);
  for (char& c : text)
    if (c == ',') c = ' ';
  const char* at = text.c_str();
  for (float& f : box) {
    char* end = nullptr;
    f = std::strtof(at, &end);
    if (end == at || !std::isfinite(f)) return std::nullopt;
    at = end;
  }
  if (box[2] <= 0 || box[3] <= 0) return std::nullopt;
  return box;
}

// The document with its outer element resized to w x h and told to fill
// that box whatever its own proportions; empty when it cannot be read or
// its outer element is not found. With bandH, only rows [bandY, bandY +
// bandH) of that w x h picture, as a picture w x bandH of its own (the view
// box cut to match), so that a large raster can be made in pieces.
std::string Stretched(const std::string& doc, Vec2 natural, int w, int h, int bandY = 0, int bandH = 0,
                      std::optional<std::array<float, 4>>* viewBoxOut = nullptr) {
  size_t open = 0;
  for (;;) {
    open = doc.find("<svg", open);
    if (open == std::string::npos) return {};
    const char next = open + 4 < doc.size() ? doc[open + 4] : '\0';
    if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/') break;
    open += 4;
  }
  const size_t close = doc.find('>', open);
  if (close == std::string::npos) return {};
  std::string tag = doc.substr(open, close - open);
  bool hasViewBox = false;
  const bool cut = bandH > 0;
  std::optional<std::array<float, 4>> viewBox;
  // Drop the attributes replaced below; keep every other one as it is.
  for (size_t i = 4; i < tag.size();) {
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    const size_t nameStart = i;
    while (i < tag.size() && tag[i] != '=' && !std::isspace(static_cast<unsigned char>(tag[i])) && tag[i] != '/') ++i;
    const std::string name = tag.substr(nameStart, i - nameStart);
    size_t j = i;
    while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j]))) ++j;
    if (j >= tag.size() || tag[j] != '=') {
      i = std::max(j, nameStart + 1);
      continue;
    }
    ++j;
    while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j]))) ++j;
    if (j >= tag.size() || (tag[j] != '"' && tag[j] != '\'')) return {};
    const size_t end = tag.find(tag[j], j + 1);
    if (end == std::string::npos) return {};
    if (name == "viewBox") {
      hasViewBox = true;
      viewBox = ParseViewBox(std::string_view(tag).substr(j + 1, end - j - 1));
    }
    if (name == "width" || name == "height" || name == "preserveAspectRatio" || (name == "viewBox" && cut)) {
      tag.erase(nameStart, end + 1 - nameStart);
      i = nameStart;
    } else {
      i = end + 1;
    }
  }
  if (viewBoxOut) *viewBoxOut = viewBox;
  std::string extra = " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(cut ? bandH : h) +
                      "\" preserveAspectRatio=\"none\"";
  if (cut) {
    // A view box that does not read would leave the band to the rasteriser's guess.
    if (hasViewBox && !viewBox) return {};
    const std::array<float, 4> box = viewBox.value_or(std::array<float, 4>{0, 0, natural.x, natural.y});
    const double unit = static_cast<double>(box[3]) / h;
    char vb[160];
    std::snprintf(vb, sizeof vb, " viewBox=\"%.9g %.9g %.9g %.9g\"", box[0], box[1] + unit * bandY, box[2],
                  unit * bandH);
    extra += vb;
  } else if (!hasViewBox) {
    char vb[96];
    std::snprintf(vb, sizeof vb, " viewBox=\"0 0 %g %g\"", natural.x, natural.y);
    extra += vb;
  }
  tag.insert(4, extra);
  return doc.substr(0, open) + tag + doc.substr(close);
}

// The view box of a document's outer element, if it has one that reads.
std::optional<std::array<float, 4>> ViewBoxOf(const std::string& doc) {
  std::optional<std::array<float, 4>> box;
  (void)Stretched(doc, {1, 1}, 1, 1, 0, 0, &box);
  return box;
}

// Large rasters are made in bands of about this many pixels, at most this many.
constexpr int64_t kBandPixels = 160 * 1024;
constexpr int64_t kMaxBands = 8;

bool CanRunAside() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return true;
#endif
}

// Runs the tasks, on as many threads as the machine offers (at most 8, the
// caller's among them); in line where there are no threads or none can be
// started.
void RunSideBySide(std::vector<std::function<void()>>& tasks) {
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i; (i = next++) < tasks.size();) tasks[i]();
  };
  std::vector<std::thread> helpers;
  if (CanRunAside()) {
    const size_t threads = std::min<size_t>(tasks.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    for (size_t i = 1; i < threads; ++i) {
      try {
        helpers.emplace_back([&] {
          work();
          // SDL frees its per-thread state (an error text) only for threads
          // it started itself.
          SDL_TLSCleanup();
        });
      } catch (const std::system_error&) {
        break;  // the tasks left go to the threads there are
      }
    }
  }
  work();
  for (std::thread& t : helpers) t.join();
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target, const DeviceOptions& opts)
    : renderer_(renderer), target_(target), log_(opts.log), fontOverride_(opts.fontFile) {
  artRoot_ = opts.artRoot.empty() ? Assets::DefaultRoot() / "art" : opts.artRoot;
  rasterCache_ = opts.rasterCache;
  rasteriseAside_ = opts.rasteriseAside;
  if (TTF_Init() != 0) Log(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  UpdateOutput();
}

SdlRenderDevice::~SdlRenderDevice() {
  for (std::thread& t : cacheWriters_) t.join();
  DropArt();
  DropText();
  for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
  fonts_.clear();
  TTF_Quit();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
}

void SdlRenderDevice::Log(const std::string& msg) const {
  if (log_) log_(msg);
  else std::fprintf(stderr, "windloft: %s\n", msg.c_str());
}

void SdlRenderDevice::UpdateOutput() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 && target_) {
    w = target_->w;
    h = target_->h;
  }
  view_ = LetterboxView(w, h);
}

// ---- Frame -------------------------------------------------------------------

void SdlRenderDevice::BeginFrame() {
  // A frame drawn and never shown (nothing presented it) is not shown late;
  // the rasters it asked for are still made with the next one.
  deferred_.clear();
  UpdateOutput();
  blackPending_ = true;
}

void SdlRenderDevice::FillBlackIfPending(bool barsOnly) {
  if (!blackPending_) return;
  blackPending_ = false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 && target_) {
    w = target_->w;
    h = target_->h;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (!barsOnly) {
    SDL_RenderClear(renderer_);
  } else {
    const int vx = static_cast<int>(view_.x), vy = static_cast<int>(view_.y);
    const int vw = static_cast<int>(view_.w), vh = static_cast<int>(view_.h);
    const SDL_Rect bars[4] = {{0, 0, w, vy}, {0, vy + vh, w, h - vy - vh}, {0, vy, vx, vh}, {vx + vw, vy, w - vx - vw, vh}};
    for (const SDL_Rect& b : bars)
      if (b.w > 0 && b.h > 0) SDL_RenderFillRect(renderer_, &b);
  }
  const SDL_Rect clip{static_cast<int>(view_.x), static_cast<int>(view_.y), static_cast<int>(view_.w),
                      static_cast<int>(view_.h)};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderDevice::Clear(Color c) {
  if (!deferred_.empty()) return deferred_.emplace_back(ClearCall{c}), void();
  // The view is filled whole just below: only the bars need their black.
  FillBlackIfPending(true);
  // A clear colour replaces what is there; it never shows the bars through.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), 255);
  const SDL_FRect r{view_.x, view_.y, view_.w, view_.h};
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderDevice::PaceTo(int hz) {
  framePace_ = hz > 0 ? std::chrono::nanoseconds(1'000'000'000 / hz) : std::chrono::nanoseconds(0);
}

void SdlRenderDevice::Present() {
  DrawDeferred();
  FillBlackIfPending();
  if (!target_) SDL_RenderPresent(renderer_);
  if (framePace_.count() > 0) {
    const auto due = lastPresent_ + framePace_;
    auto now = std::chrono::steady_clock::now();
    if (now < due) {
      std::this_thread::sleep_until(due);
      now = due;
    }
    // A late frame starts the count afresh rather than rushing the next ones.
    lastPresent_ = now;
  }
  ++frame_;
  if (frame_ % kSweepEvery == 0) Sweep();
}

void SdlRenderDevice::FillRect(const PixelRect& r, Color c) {
  if (!deferred_.empty()) return deferred_.emplace_back(FillCall{r, c}), void();
  FillBlackIfPending();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), c.A8());
  const SDL_FRect fr{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &fr);
}

void SdlRenderDevice::DrawPolyline(const std::vector<Vec2>& pts, float width, Color c) {
  if (pts.size() < 2) return;
  if (!deferred_.empty()) return deferred_.emplace_back(LineCall{pts, width, c}), void();
  FillBlackIfPending();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (width <= 1.5f) {
    std::vector<SDL_FPoint> p;
    p.reserve(pts.size());
    for (Vec2 v : pts) p.push_back({v.x, v.y});
    SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), c.A8());
    SDL_RenderDrawLinesF(renderer_, p.data(), static_cast<int>(p.size()));
    return;
  }
  // Each segment a quad of the full width, squared off at its ends.
  const SDL_Color col = ToSdl(c);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  const float half = width / 2;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 d = pts[i + 1] - pts[i];
    const float len = d.Length();
    if (len < 1e-4f) continue;
    d = d / len;
    const Vec2 n{-d.y * half, d.x * half};
    const Vec2 a = pts[i] - d * half, b = pts[i + 1] + d * half;
    const int base = static_cast<int>(v.size());
    for (Vec2 p : {a + n, b + n, b - n, a - n}) v.push_back({{p.x, p.y}, col, {0, 0}});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  if (!v.empty())
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

// ---- Art ---------------------------------------------------------------------

void SdlRenderDevice::SetArtRoot(const std::filesystem::path& artRoot) {
  if (artRoot == artRoot_) return;
  artRoot_ = artRoot;
  DropArt();
}

void SdlRenderDevice::DropArt() {
  for (auto& [name, a] : art_)
    for (Raster& r : a.rasters) SDL_DestroyTexture(r.texture);
  art_.clear();
}

SdlRenderDevice::Art& SdlRenderDevice::ArtFor(const std::string& image) {
  auto it = art_.find(image);
  if (it != art_.end()) return it->second;
  Art a;
  a.svg = IsSvg(image);
  bool capped = false;
  a.natural = art::ReadNaturalSize(artRoot_ / image, &capped);
  a.missing = a.natural.x <= 0 || a.natural.y <= 0;
  if (a.missing) Log("art \"" + image + "\" is missing or unreadable under " + artRoot_.string() +
                     "; drawn as a magenta box");
  if (capped) {
    char size[64];
    std::snprintf(size, sizeof size, "%.0f x %.0f", a.natural.x, a.natural.y);
    Log("art \"" + image + "\" declares a size larger than " + std::to_string(static_cast<int>(art::kMaxArtSide)) +
        " pixels a side; it is drawn as if it declared " + size);
  }
  return art_.emplace(image, std::move(a)).first->second;
}

Vec2 SdlRenderDevice::ImageSize(const std::string& image) {
  if (image.empty()) return {};
  const Art& a = ArtFor(image);
  return a.missing ? Vec2{} : a.natural;
}

int SdlRenderDevice::CachedSizes(const std::string& image) const {
  auto it = art_.find(image);
  return it == art_.end() ? 0 : static_cast<int>(it->second.rasters.size());
}

std::vector<Vec2> SdlRenderDevice::RasterSizes(const std::string& image) const {
  std::vector<Vec2> out;
  if (auto it = art_.find(image); it != art_.end())
    for (const Raster& r : it->second.rasters) out.push_back({static_cast<float>(r.w), static_cast<float>(r.h)});
  return out;
}

int SdlRenderDevice::StepFor(const Art& a, float w, float h) const {
  if (!a.svg) return 0;
  const float sx = std::fabs(w) / a.natural.x, sy = std::fabs(h) / a.natural.y;
  const float scale = std::max({sx, sy, 1e-3f});
  int step = static_cast<int>(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-3f));
  // The raster takes the shape of its place, so the limit is on that shape:
  // tall art stretched wide (a sky) must not be rasterised at its full
  // height times the width's scale.
  const float maxScale = kMaxRaster / std::max(a.natural.x * sx / scale, a.natural.y * sy / scale);
  while (step > -80 && std::exp2(static_cast<float>(step) / kStepsPerOctave) > maxScale) --step;
  return step;
}

SdlRenderDevice::Raster* SdlRenderDevice::HeldRaster(Art& a, int step) {
  for (Raster& r : a.rasters)
    if (r.step == step) {
      r.lastUsed = frame_;
      return &r;
    }
  return nullptr;
}

SdlRenderDevice::RasterJob SdlRenderDevice::PlanRaster(const Art& a, const std::string& image, float w, float h,
                                                       int step) const {
  RasterJob job;
  job.image = image;
  job.step = step;
  job.svg = a.svg;
  job.natural = a.natural;
  job.path = (artRoot_ / image).string();
  job.cacheFolder = rasterCache_;
  job.tiled = software_;
  if (!a.svg) return job;
  // The first size asked for in a step is rasterised exactly, so a sprite
  // that keeps its size is copied pixel for pixel (the fast path of the
  // software renderer, four times faster than a scaled copy); other sizes
  // in the step are scaled from it.
  const float wanted = std::max(std::fabs(w) / a.natural.x, std::fabs(h) / a.natural.y);
  const float cap = std::exp2(static_cast<float>(step) / kStepsPerOctave);
  const float s = std::min(wanted, cap);
  job.rw = std::clamp(static_cast<int>(std::lround(a.natural.x * s)), 1, kMaxRaster);
  job.rh = std::clamp(static_cast<int>(std::lround(a.natural.y * s)), 1, kMaxRaster);
  // A place of another shape than the art (a button stretched wider) gets
  // a raster of that shape.
  job.rasterW = wanted <= cap ? std::clamp(static_cast<int>(std::lround(std::fabs(w))), 1, kMaxRaster) : job.rw;
  job.rasterH = wanted <= cap ? std::clamp(static_cast<int>(std::lround(std::fabs(h))), 1, kMaxRaster) : job.rh;
  // Another shape than the art's is drawn straight into that shape; a
  // uniform raster stretched afterwards would cost a much larger raster
  // for art stretched a lot along one axis.
  job.reshaped = std::abs(job.rasterW - job.rw) > 1 || std::abs(job.rasterH - job.rh) > 1;
  return job;
}

void SdlRenderDevice::MakeRaster(RasterJob& job) {
  SDL_Surface* surface = nullptr;
  if (job.svg) {
    std::string doc = ReadFile(job.path);
    if (!art::SvgComplete(doc)) {
      job.problem = "art \"" + job.image + "\" (" + job.path +
                    ") is cut short: it does not end with </svg>; drawn as a magenta box";
      return;
    }
    // A raster of the same document at the same size from an earlier launch
    // saves rasterising it again, which is most of the first frame.
    if (!doc.empty() && !job.cacheFolder.empty()) {
      job.keepAs = CachedRasterPath(job.cacheFolder, doc, job.rasterW, job.rasterH);
      surface = LoadCachedRaster(job.keepAs, job.rasterW, job.rasterH);
      if (surface) job.keepAs.clear();
    }
    if (!surface && RasteriseInBands(job, doc)) surface = job.surface;
    if (!surface) {
      int rw = job.rw, rh = job.rh;
      if (job.reshaped) {
        if (std::string stretched = Stretched(doc, job.natural, job.rasterW, job.rasterH); !stretched.empty()) {
          doc = std::move(stretched);
          rw = job.rasterW;
          rh = job.rasterH;
        }
      }
      if (SDL_RWops* rw_ops = doc.empty() ? nullptr : SDL_RWFromConstMem(doc.data(), static_cast<int>(doc.size()))) {
        surface = IMG_LoadSizedSVG_RW(rw_ops, rw, rh);
        SDL_RWclose(rw_ops);
      }
    }
  } else {
    surface = IMG_Load(job.path.c_str());
  }
  const int rasterW = job.rasterW, rasterH = job.rasterH;
  // ARGB8888 is the format every renderer blends fastest; the software one
  // would otherwise swizzle each pixel of each copy.
  if (surface && job.svg && (surface->w != rasterW || surface->h != rasterH) && std::abs(surface->w - rasterW) <= 1 &&
      std::abs(surface->h - rasterH) <= 1) {
    // SDL_image rounds the size it is asked for its own way, a pixel either
    // side: cut or pad that pixel rather than stretch for it, converting in
    // the same copy.
    if (SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, rasterW, rasterH, 32, SDL_PIXELFORMAT_ARGB8888)) {
      if (surface->w < rasterW || surface->h < rasterH) SDL_FillRect(exact, nullptr, 0);
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(surface, nullptr, exact, nullptr);
      SDL_FreeSurface(surface);
      surface = exact;
    }
  }
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = argb;
  }
  if (surface && job.svg && (surface->w != rasterW || surface->h != rasterH)) {
    if (SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, rasterW, rasterH, 32, SDL_PIXELFORMAT_ARGB8888)) {
      SDL_SoftStretchLinear(surface, nullptr, exact, nullptr);
      SDL_FreeSurface(surface);
      surface = exact;
    }
  }
  job.surface = surface;
  if (!surface) {
    job.problem = "art \"" + job.image + "\" cannot be drawn (" + IMG_GetError() + "); drawn as a magenta box";
    job.keepAs.clear();
    return;
  }
  if (!job.svg || surface->w != rasterW || surface->h != rasterH) job.keepAs.clear();
  if (job.tiled && surface->w * surface->h >= kTileFrom) job.tiles = TilesOf(surface);
}

bool SdlRenderDevice::RasteriseInBands(RasterJob& job, const std::string& doc) {
  // Bands by the raster's size alone, so a raster never depends on the
  // machine it was made on.
  const int64_t pixels = static_cast<int64_t>(job.rasterW) * job.rasterH;
  const int bands = static_cast<int>(std::min<int64_t>({kMaxBands, pixels / kBandPixels, job.rasterH / 8}));
  if (bands < 2 || !CanRunAside()) return false;
  // Only where the document fills its raster as a stretched one does: a
  // uniform raster of a document whose view box has another shape than its
  // declared size would be centred in it instead.
  if (!job.reshaped) {
    const std::optional<std::array<float, 4>> box = ViewBoxOf(doc);
    if (box && std::fabs((*box)[2] * job.natural.y - (*box)[3] * job.natural.x) >
                   1e-3f * job.natural.x * job.natural.y)
      return false;
  }
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, job.rasterW, job.rasterH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!whole) return false;
  std::atomic<bool> ok{true};
  std::vector<std::function<void()>> tasks;
  for (int b = 0; b < bands; ++b) {
    const int y0 = job.rasterH * b / bands, y1 = job.rasterH * (b + 1) / bands;
    tasks.push_back([&, y0, y1] {
      const std::string band = Stretched(doc, job.natural, job.rasterW, job.rasterH, y0, y1 - y0);
      SDL_RWops* in = band.empty() ? nullptr : SDL_RWFromConstMem(band.data(), static_cast<int>(band.size()));
      SDL_Surface* s = in ? IMG_LoadSizedSVG_RW(in, job.rasterW, y1 - y0) : nullptr;
      if (in) SDL_RWclose(in);
      // Copied in by hand: SDL's blits share state between the surfaces
      // they join, and the bands are made side by side.
      if (s && s->w == job.rasterW && s->h == y1 - y0 && s->format->format == SDL_PIXELFORMAT_ABGR8888 &&
          SDL_LockSurface(s) == 0) {
        for (int y = 0; y < s->h; ++y) {
          const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                               static_cast<ptrdiff_t>(y) * s->pitch);
          auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(whole->pixels) +
                                                 static_cast<ptrdiff_t>(y0 + y) * whole->pitch);
          for (int x = 0; x < s->w; ++x) {
            const uint32_t p = from[x];  // A B G R from the top byte down
            to[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
          }
        }
        SDL_UnlockSurface(s);
      } else {
        ok = false;
      }
      if (s) SDL_FreeSurface(s);
    });
  }
  RunSideBySide(tasks);
  if (!ok) {
    SDL_FreeSurface(whole);
    return false;
  }
  job.surface = whole;
  return true;
}

const SdlRenderDevice::Raster* SdlRenderDevice::FinishRaster(RasterJob& job) {
  Art& a = ArtFor(job.image);
  SDL_Surface* surface = job.surface;
  job.surface = nullptr;
  SDL_Texture* tex = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (!tex) {
    Log(!job.problem.empty() ? job.problem
                             : "art \"" + job.image + "\" cannot be drawn (" + SDL_GetError() + "); drawn as a magenta box");
    if (surface) SDL_FreeSurface(surface);
    a.missing = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  Raster r{job.step, tex, surface->w, surface->h, frame_, std::move(job.tiles)};
  if (!job.keepAs.empty()) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads writes it in line.
    SaveCachedRaster(job.keepAs, surface, reinterpret_cast<uintptr_t>(this));
#else
    // Written while the frame goes on; the writer frees the pixels after.
    ++surface->refcount;
    cacheWriters_.emplace_back([file = std::move(job.keepAs), surface, tag = reinterpret_cast<uintptr_t>(this)] {
      SaveCachedRaster(file, surface, tag);
      SDL_FreeSurface(surface);
      SDL_TLSCleanup();
    });
#endif
  }
  SDL_FreeSurface(surface);
  // A new size usually means the old one is done with (a resize, a scale
  // change); keep only the sizes drawn this frame or the one before.
  std::erase_if(a.rasters, [&](const Raster& old) {
    if (old.lastUsed + 1 >= frame_) return false;
    SDL_DestroyTexture(old.texture);
    return true;
  });
  a.rasters.push_back(std::move(r));
  return &a.rasters.back();
}

const SdlRenderDevice::Raster* SdlRenderDevice::RasterFor(const std::string& image, float w, float h) {
  Art& a = ArtFor(image);
  if (a.missing) return nullptr;
  const int step = StepFor(a, w, h);
  if (Raster* held = HeldRaster(a, step)) return held;
  RasterJob job = PlanRaster(a, image, w, h, step);
  MakeRaster(job);
  return FinishRaster(job);
}

bool SdlRenderDevice::DeferImage(const ImageDraw& d) {
  if (!rasteriseAside_) return false;
  if (deferred_.empty()) {
    // Until a raster is missing the frame is drawn as it comes.
    Art& a = ArtFor(d.image);
    if (a.missing || HeldRaster(a, StepFor(a, d.dst.w, d.dst.h))) return false;
  }
  Art& a = ArtFor(d.image);
  if (!a.missing) {
    const int step = StepFor(a, d.dst.w, d.dst.h);
    const bool queued = std::any_of(jobs_.begin(), jobs_.end(),
                                    [&](const RasterJob& j) { return j.step == step && j.image == d.image; });
    if (!queued && !HeldRaster(a, step)) jobs_.push_back(PlanRaster(a, d.image, d.dst.w, d.dst.h, step));
  }
  deferred_.emplace_back(d);
  return true;
}

void SdlRenderDevice::DropUndrawn() {
  dropUndrawn_ = false;
  for (auto& [name, a] : art_)
    std::erase_if(a.rasters, [&](const Raster& r) {
      if (r.lastUsed == frame_) return false;
      SDL_DestroyTexture(r.texture);
      return true;
    });
  std::erase_if(lineTextures_, [&](auto& kv) {
    if (kv.second.lastUsed == frame_) return false;
    SDL_DestroyTexture(kv.second.texture);
    return true;
  });
  std::erase_if(layouts_, [&](auto& kv) { return kv.second.lastUsed != frame_; });
}

void SdlRenderDevice::DrawDeferred() {
  // The frame's art that is held has been marked by now (the rest waits in
  // the jobs): the scene before's goes before the new art is made.
  if (dropUndrawn_) DropUndrawn();
  if (deferred_.empty()) return;
  std::vector<RasterJob> jobs = std::move(jobs_);
  jobs_.clear();
  std::vector<Deferred> calls = std::move(deferred_);
  deferred_.clear();
  // The largest first, so that the last to finish is a small one.
  std::vector<RasterJob*> order;
  for (RasterJob& j : jobs) order.push_back(&j);
  std::stable_sort(order.begin(), order.end(), [](const RasterJob* x, const RasterJob* y) {
    return static_cast<int64_t>(x->rasterW) * x->rasterH > static_cast<int64_t>(y->rasterW) * y->rasterH;
  });
  std::vector<std::function<void()>> tasks;
  for (RasterJob* j : order) tasks.push_back([j] { MakeRaster(*j); });
  RunSideBySide(tasks);
  for (RasterJob& j : jobs) FinishRaster(j);
  for (Deferred& call : calls) {
    std::visit(
        [this](auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, ClearCall>) Clear(c.c);
          else if constexpr (std::is_same_v<T, ImageDraw>) DrawImage(c);
          else if constexpr (std::is_same_v<T, FillCall>) FillRect(c.r, c.c);
          else if constexpr (std::is_same_v<T, LineCall>) DrawPolyline(c.pixels, c.width, c.c);
          else DrawText(c);
        },
        call);
  }
}

void SdlRenderDevice::DrawImage(const ImageDraw& d) {
  if (d.image.empty() || d.dst.w == 0 || d.dst.h == 0) return;
  const float fill = Clamp(d.fill, 0, 1);
  if (fill <= 0) return;
  if (DeferImage(d)) return;
  FillBlackIfPending();
  const Raster* r = RasterFor(d.image, d.dst.w, d.dst.h);
  if (!r) {
    FillRect({d.dst.x, d.dst.y, d.dst.w * fill, d.dst.h}, Color{1, 0, 1, d.tint.a});
    return;
  }
  const int srcW = std::max(1, static_cast<int>(std::lround(static_cast<float>(r->w) * fill)));
  const SDL_Rect src{0, 0, srcW, r->h};
  const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  Tint(r->texture, d.tint);
  if (d.rotationDeg == 0) {
    // Whole pixels, the size rounded before the place, so a moving sprite
    // keeps its width and stays a straight copy of its raster.
    const int wi = std::max(1, static_cast<int>(std::lround(d.dst.w)));
    const int hi = std::max(1, static_cast<int>(std::lround(d.dst.h)));
    const int xi = static_cast<int>(std::lround(d.dst.x + (d.dst.w - static_cast<float>(wi)) / 2));
    const int yi = static_cast<int>(std::lround(d.dst.y + (d.dst.h - static_cast<float>(hi)) / 2));
    const int wf = fill >= 1 ? wi : std::max(1, static_cast<int>(std::lround(static_cast<float>(wi * srcW) / static_cast<float>(r->w))));
    const SDL_Rect dst{xi, yi, wf, hi};
    const bool plain = d.tint.R8() == 255 && d.tint.G8() == 255 && d.tint.B8() == 255 && d.tint.A8() == 255;
    if (!r->tiles.empty() && plain && wi == r->w && hi == r->h) {
      DrawTiles(*r, srcW, xi, yi, flip);
      return;
    }
    if (flip == 0) SDL_RenderCopy(renderer_, r->texture, &src, &dst);
    else SDL_RenderCopyEx(renderer_, r->texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  const SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w * static_cast<float>(srcW) / static_cast<float>(r->w), d.dst.h};
  const SDL_FPoint centre{d.dst.w / 2, d.dst.h / 2};
  // SDL turns clockwise.
  SDL_RenderCopyExF(renderer_, r->texture, &src, &dst, -d.rotationDeg, &centre, static_cast<SDL_RendererFlip>(flip));
}

std::vector<SdlRenderDevice::Tile> SdlRenderDevice::TilesOf(const SDL_Surface* argb) {
  // Bands of rows, each cut where its columns change between empty, fully
  // opaque and the rest. Runs too short to be worth a copy of their own
  // join the blended ones beside them.
  enum Kind : uint8_t { kEmpty, kMixed, kOpaque };
  std::vector<Tile> tiles;
  std::vector<uint8_t> seen(static_cast<size_t>(argb->w));  // bit 0: something there, bit 1: not all opaque
  std::vector<std::pair<Kind, int>> runs;
  for (int y0 = 0; y0 < argb->h; y0 += kBandH) {
    const int h = std::min(kBandH, argb->h - y0);
    std::fill(seen.begin(), seen.end(), 0);
    for (int y = y0; y < y0 + h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                          static_cast<ptrdiff_t>(y) * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        const uint32_t a = row[x] >> 24;
        seen[static_cast<size_t>(x)] |= static_cast<uint8_t>((a != 0) | ((a != 255) << 1));
      }
    }
    runs.clear();
    for (int x = 0; x < argb->w; ++x) {
      const uint8_t b = seen[static_cast<size_t>(x)];
      const Kind k = !(b & 1) ? kEmpty : (b & 2) ? kMixed : kOpaque;
      if (!runs.empty() && runs.back().first == k) ++runs.back().second;
      else runs.push_back({k, 1});
    }
    int x = 0;
    Kind open = kEmpty;
    int openX = 0;
    auto close = [&](int end) {
      if (open != kEmpty && end > openX) tiles.push_back({{openX, y0, end - openX, h}, open == kOpaque});
    };
    for (auto [k, n] : runs) {
      if (k != kMixed && n < kMinRun) k = kMixed;
      if (k != open) {
        close(x);
        open = k;
        openX = x;
      }
      x += n;
    }
    close(x);
  }
  return tiles;
}

void SdlRenderDevice::DrawTiles(const Raster& r, int srcW, int x, int y, int flip) {
  const SDL_Rect view{static_cast<int>(view_.x), static_cast<int>(view_.y), static_cast<int>(view_.w),
                      static_cast<int>(view_.h)};
  // Opaque pieces first, unblended, then the rest; they never overlap, so
  // the order between them does not show.
  for (const bool opaque : {true, false}) {
    SDL_SetTextureBlendMode(r.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (const Tile& t : r.tiles) {
      if (t.opaque != opaque || t.src.x >= srcW) continue;
      SDL_Rect src = t.src;
      src.w = std::min(src.w, srcW - src.x);
      // A flip mirrors the drawn part of the raster within its place.
      const SDL_Rect dst{(flip & SDL_FLIP_HORIZONTAL) ? x + srcW - src.x - src.w : x + src.x,
                         (flip & SDL_FLIP_VERTICAL) ? y + r.h - src.y - src.h : y + src.y, src.w, src.h};
      if (!SDL_HasIntersection(&dst, &view)) continue;
      if (flip == 0) SDL_RenderCopy(renderer_, r.texture, &src, &dst);
      else SDL_RenderCopyEx(renderer_, r.texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
  }
  SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
}

// ---- Rasters kept between launches ------------------------------------------

std::filesystem::path SdlRenderDevice::DefaultRasterCache() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".cache";
  else return {};
  return base / "windloft" / "rasters";
}

std::filesystem::path SdlRenderDevice::CachedRasterPath(const std::filesystem::path& folder, const std::string& doc,
                                                        int w, int h) {
  // The rasteriser's version is part of the key: another one may draw the
  // same document differently.
  char name[96];
  std::snprintf(name, sizeof name, "%016llx-%dx%d-i%d.%d.%d.raster", static_cast<unsigned long long>(Fnv1a(doc)), w,
                h, SDL_IMAGE_MAJOR_VERSION, SDL_IMAGE_MINOR_VERSION, SDL_IMAGE_PATCHLEVEL);
  return folder / name;
}

SDL_Surface* SdlRenderDevice::LoadCachedRaster(const std::filesystem::path& file, int w, int h) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return nullptr;
  char magic[8];
  int32_t size[2];
  SDL_Surface* s = nullptr;
  if (std::fread(magic, 1, 8, f) == 8 && std::equal(magic, magic + 8, kRasterMagic) &&
      std::fread(size, sizeof size[0], 2, f) == 2 && size[0] == w && size[1] == h)
    s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = s != nullptr;
  for (int y = 0; ok && y < h; ++y)
    ok = std::fread(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch, 4,
                    static_cast<size_t>(w), f) == static_cast<size_t>(w);
  // Exactly the pixels and nothing after them, or it is not one of ours.
  ok = ok && std::fgetc(f) == EOF;
  std::fclose(f);
  if (!ok && s) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  return s;
}

void SdlRenderDevice::SaveCachedRaster(const std::filesystem::path& file, const SDL_Surface* argb, uintptr_t tag) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written aside and moved into place, so another launch never reads half a file.
  const std::filesystem::path tmp =
      file.string() + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(tag) + "-" +
      std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return;
  const int32_t size[2] = {argb->w, argb->h};
  bool ok = std::fwrite(kRasterMagic, 1, 8, f) == 8 && std::fwrite(size, sizeof size[0], 2, f) == 2;
  for (int y = 0; ok && y < argb->h; ++y)
    ok = std::fwrite(static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch, 4,
                     static_cast<size_t>(argb->w), f) == static_cast<size_t>(argb->w);
  ok = std::fclose(f) == 0 && ok;
  if (ok) std::filesystem::rename(tmp, file, ec);
  if (!ok || ec) std::filesystem::remove(tmp, ec);
}

// ---- Text --------------------------------------------------------------------

void SdlRenderDevice::SetFontFile(const std::string& path) {
  if (path == fontOverride_ && fontResolved_) return;
  fontOverride_ = path;
  fontResolved_ = false;
  fontFailed_ = false;
  DropText();
  for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
  fonts_.clear();
}

void SdlRenderDevice::DropText() {
  for (auto& [key, t] : lineTextures_) SDL_DestroyTexture(t.texture);
  lineTextures_.clear();
  layouts_.clear();
}

TTF_Font* SdlRenderDevice::FontFor(int px, bool bold) {
  if (fontFailed_) return nullptr;
  if (!fontResolved_) {
    fontResolved_ = true;
    if (!fontOverride_.empty()) {
      fontPath_ = fontOverride_;
      fontIndex_ = 0;
    } else {
      const fonts::FontFile f = fonts::FindCjkFont();
      fontPath_ = f.path;
      fontIndex_ = f.index;
      if (f.path.empty()) {
        Log("no font found through fontconfig; texts are not drawn (install fonts-wqy-microhei or pass --font)");
        fontFailed_ = true;
        return nullptr;
      }
      if (!f.hasChinese)
        Log("the font fontconfig offers (" + f.family + ", " + f.path +
            ") has no Chinese; install fonts-wqy-microhei or pass --font");
    }
  }
  const int key = px * 2 + (bold ? 1 : 0);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.font;
  }
  TTF_Font* font = TTF_OpenFontIndex(fontPath_.c_str(), px, fontIndex_);
  if (!font) {
    Log("cannot open font " + fontPath_ + ": " + TTF_GetError() + "; texts are not drawn");
    fontFailed_ = true;
    return nullptr;
  }
  if (!fontChecked_) {
    // A damaged font file can open and then draw no glyph at all: every text
    // would vanish without a word. One digit drawn tells.
    fontChecked_ = true;
    SDL_Surface* probe = TTF_RenderUTF8_Blended(font, "0", SDL_Color{255, 255, 255, 255});
    if (!probe) {
      Log("font " + fontPath_ + " opens but cannot draw (" + TTF_GetError() + "); texts are not drawn");
      TTF_CloseFont(font);
      fontFailed_ = true;
      return nullptr;
    }
    SDL_FreeSurface(probe);
  }
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  fonts_[key] = {font, frame_};
  return font;
}

const SdlRenderDevice::TextTexture* SdlRenderDevice::LineTexture(const std::string& s, int px, bool bold,
                                                                 TTF_Font* font, Color color) {
  const SDL_Color rgb{color.R8(), color.G8(), color.B8(), 255};
  std::string key = std::to_string(px * 2 + (bold ? 1 : 0));
  key += '|';
  key += std::to_string((rgb.r << 16) | (rgb.g << 8) | rgb.b);
  key += '|';
  key += s;
  if (auto it = lineTextures_.find(key); it != lineTextures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s.c_str(), rgb);
  if (!surface) {
    if (!textFailed_) Log("font " + fontPath_ + " cannot draw \"" + s.substr(0, 60) + "\" (" + TTF_GetError() + ")");
    textFailed_ = true;
    return nullptr;
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
  const int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // World text is drawn scaled and turned; a one-to-one copy is unaffected.
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  return &(lineTextures_[key] = {tex, w, h, frame_});
}

void SdlRenderDevice::DrawText(const TextDraw& t) {
  if (t.text.empty()) return;
  if (!deferred_.empty()) return deferred_.emplace_back(t), void();
  FillBlackIfPending();
  const int px = std::max(1, static_cast<int>(std::lround(t.rasterSize > 0 ? t.rasterSize : t.pixelSize)));
  TTF_Font* font = FontFor(px, t.bold);
  if (!font) return;
  // Drawn size over rendered size; 1 for screen texts. Lines are laid out
  // at the rendered size so they break the same way at every scale.
  const float k = t.rasterSize > 0 ? t.pixelSize / static_cast<float>(px) : 1.f;
  if (!(k > 0)) return;
  const float layoutW = t.box.w / k;
  const bool exact = k == 1 && t.rotationDeg == 0;

  std::string key = std::to_string(px * 2 + (t.bold ? 1 : 0));
  key += t.wrap ? 'w' : 'n';
  key += std::to_string(static_cast<int>(std::floor(layoutW)));
  key += '|';
  key += t.color.ToHex();
  key += '|';
  key += t.text;
  auto it = layouts_.find(key);
  if (it == layouts_.end()) {
    const text::Measure measure = [font](std::string_view s) {
      const std::string str(s);
      int w = 0, h = 0;
      TTF_SizeUTF8(font, str.c_str(), &w, &h);
      return static_cast<float>(w);
    };
    it = layouts_.emplace(key, LaidText{text::Layout(ParseRichText(t.text), t.color, layoutW, t.wrap, measure), 0})
             .first;
  }
  it->second.lastUsed = frame_;
  const std::vector<text::Line>& lines = it->second.lines;
  if (lines.empty()) return;

  const float skip = static_cast<float>(TTF_FontLineSkip(font)) * k;
  const float height =
      (static_cast<float>(lines.size()) - 1) * skip + static_cast<float>(TTF_FontHeight(font)) * k;
  float y = t.box.y;
  if (t.alignY == 1) y += (t.box.h - height) / 2;
  else if (t.alignY == 2) y += t.box.h - height;
  const float dx = t.shadowOffset.x, dy = -t.shadowOffset.y;
  const SDL_FPoint boxCentre{t.box.x + t.box.w / 2, t.box.y + t.box.h / 2};
  const auto copy = [&](SDL_Texture* tex, const SDL_FRect& dst) {
    if (t.rotationDeg == 0) {
      SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
      return;
    }
    // Every piece turns about the box's centre, so the text turns as one.
    const SDL_FPoint pivot{boxCentre.x - dst.x, boxCentre.y - dst.y};
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -t.rotationDeg, &pivot, SDL_FLIP_NONE);
  };
  for (const text::Line& line : lines) {
    float x = t.box.x;
    if (t.alignX == 1) x += (t.box.w - line.width * k) / 2;
    else if (t.alignX == 2) x += t.box.w - line.width * k;
    for (const text::Segment& seg : line.segments) {
      const TextTexture* tex = LineTexture(seg.text, px, t.bold, font, seg.color);
      if (!tex) continue;
      // Whole pixels keep glyph edges crisp where the raster is copied as it is.
      const SDL_FRect dst = exact ? SDL_FRect{std::round(x + seg.x), std::round(y), static_cast<float>(tex->w),
                                              static_cast<float>(tex->h)}
                                  : SDL_FRect{x + seg.x * k, y, static_cast<float>(tex->w) * k,
                                              static_cast<float>(tex->h) * k};
      if (t.shadow) {
        Color sc = t.shadowColor;
        sc.a *= seg.color.a;
        if (const TextTexture* shadow = LineTexture(seg.text, px, t.bold, font, sc)) {
          SDL_SetTextureAlphaMod(shadow->texture, sc.A8());
          const SDL_FRect sd{dst.x + std::round(dx), dst.y + std::round(dy), dst.w, dst.h};
          copy(shadow->texture, sd);
        }
      }
      SDL_SetTextureAlphaMod(tex->texture, seg.color.A8());
      copy(tex->texture, dst);
    }
    y += skip;
  }
}

// ---- Housekeeping ------------------------------------------------------------

void SdlRenderDevice::Sweep() {
  // Rasters being kept for the next launch are written in well under a sweep.
  for (std::thread& t : cacheWriters_) t.join();
  cacheWriters_.clear();
  const auto stale = [this](uint64_t last) { return last + kKeepFrames < frame_; };
  for (auto& [name, a] : art_)
    std::erase_if(a.rasters, [&](const Raster& r) {
      if (!stale(r.lastUsed)) return false;
      SDL_DestroyTexture(r.texture);
      return true;
    });
  std::erase_if(lineTextures_, [&](auto& kv) {
    if (!stale(kv.second.lastUsed)) return false;
    SDL_DestroyTexture(kv.second.texture);
    return true;
  });
  std::erase_if(layouts_, [&](auto& kv) { return stale(kv.second.lastUsed); });
  std::erase_if(fonts_, [&](auto& kv) {
    if (!stale(kv.second.lastUsed)) return false;
    TTF_CloseFont(kv.second.font);
    return true;
  });
}

// ---- Screenshots -------------------------------------------------------------

bool SdlRenderDevice::ReadPixels(std::vector<uint32_t>& argb, int& w, int& h, std::string* error) {
  DrawDeferred();
  FillBlackIfPending();
  w = h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    if (error) *error = std::string("no output to read: ") + SDL_GetError();
    return false;
  }
  argb.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
  const SDL_Rect clip{static_cast<int>(view_.x), static_cast<int>(view_.y), static_cast<int>(view_.w),
                      static_cast<int>(view_.h)};
  SDL_RenderSetClipRect(renderer_, &clip);
  if (rc != 0) {
    if (error) *error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool SdlRenderDevice::SaveScreenshot(const std::string& path, std::string* error) {
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  if (!ReadPixels(px, w, h, error)) return false;
  // Opaque: a frame is what the player saw, never see-through.
  for (uint32_t& p : px) p |= 0xFF000000u;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    if (error) *error = std::string("cannot wrap the frame: ") + SDL_GetError();
    return false;
  }
  // Encoded in memory, then written whole or not at all: a full disk must
  // not leave an empty picture that looks saved. A PNG is never much larger
  // than its raw pixels.
  std::string png(static_cast<size_t>(w) * static_cast<size_t>(h) * 4 + static_cast<size_t>(h) + (1u << 20), '\0');
  SDL_RWops* mem = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  const int rc = mem ? IMG_SavePNG_RW(s, mem, 0) : -1;
  const Sint64 size = mem ? SDL_RWtell(mem) : -1;
  if (mem) SDL_RWclose(mem);
  SDL_FreeSurface(s);
  if (rc != 0 || size <= 0) {
    if (error) *error = "cannot encode the frame as PNG: " + std::string(IMG_GetError());
    return false;
  }
  png.resize(static_cast<size_t>(size));
  return WriteOutputFile(path, png, error);
}

}  // namespace wl
