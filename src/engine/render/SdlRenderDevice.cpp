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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// Rasters larger than this are not copied to bake a tint in; their tinted
// copies blend the slow way.
constexpr int kMaxTintedArea = 512 * 512;
// Tints of one raster watched for whether they hold.
constexpr size_t kAskedTints = 4;
// Pieces of opaque art that may hide a pending clear; past it the clear is
// done with what is known.
constexpr size_t kMaxCovered = 256;
constexpr int kFillSide = 256;
// Rows of a raster drawn scaled up (DrawScaledUp) made at a time.
constexpr int kBandRows = 16;

uint32_t Rgba(Color c) {
  return (static_cast<uint32_t>(c.R8()) << 24) | (static_cast<uint32_t>(c.G8()) << 16) |
         (static_cast<uint32_t>(c.B8()) << 8) | c.A8();
}

// The key of a colour's fill texture: its RGB, the alpha left to the copy.
uint32_t FillKey(Color c) {
  return (static_cast<uint32_t>(c.R8()) << 16) | (static_cast<uint32_t>(c.G8()) << 8) | c.B8();
}

SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

// ---- Scaling up (DrawScaledUp) ----
// Pixels are 0xAARRGGBB words; channels are mixed on their own, in 256ths.

// a and b mixed, f 256ths of the way to b.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
  const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
  return rb | ag;
}

// A tint channel (0-255) as a factor in 256ths: 255 leaves a channel as it is.
uint16_t Modulator(uint8_t m) { return static_cast<uint16_t>(m + (m >> 7)); }

// p with each channel times its factor (B, G, R, A).
inline uint32_t Modulate(uint32_t p, const uint16_t* mod) {
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c) out |= ((((p >> (8 * c)) & 0xFFu) * mod[c]) >> 8) << (8 * c);
  return out;
}

#if defined(__SSE2__)
// Four pixels of a and b mixed, the first two with the weights (16-bit
// lanes, four a pixel) in fl, the last two in fh; with `mod`, tinted.
inline __m128i Mix4(__m128i a, __m128i b, __m128i fl, __m128i fh, const __m128i* mod) {
  const __m128i z = _mm_setzero_si128(), whole = _mm_set1_epi16(256);
  __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, z), _mm_sub_epi16(whole, fl)),
                             _mm_mullo_epi16(_mm_unpacklo_epi8(b, z), fl));
  __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, z), _mm_sub_epi16(whole, fh)),
                             _mm_mullo_epi16(_mm_unpackhi_epi8(b, z), fh));
  lo = _mm_srli_epi16(lo, 8);
  hi = _mm_srli_epi16(hi, 8);
  if (mod) {
    lo = _mm_srli_epi16(_mm_mullo_epi16(lo, *mod), 8);
    hi = _mm_srli_epi16(_mm_mullo_epi16(hi, *mod), 8);
  }
  return _mm_packus_epi16(lo, hi);
}
#endif

// One source row scaled across: out[i] mixes src[cols[i]] and the pixel
// after it by weights[4 i] (weights holds each four times, one for each
// channel); a weight of 0 never reads the pixel after.
void ScaleAcross(const uint32_t* src, const int* cols, const uint16_t* weights, size_t n, uint32_t alphaFill,
                 uint32_t* out) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i fill = _mm_set1_epi32(static_cast<int>(alphaFill));
  for (; i + 4 <= n; i += 4) {
    uint32_t p[4], q[4];
    for (size_t k = 0; k < 4; ++k) {
      const uint32_t* at = src + cols[i + k];
      p[k] = at[0];
      q[k] = at[weights[4 * (i + k)] ? 1 : 0];
    }
    const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), fill);
    const __m128i b = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), fill);
    const __m128i fl = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 4 * i));
    const __m128i fh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 4 * i + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Mix4(a, b, fl, fh, nullptr));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t* at = src + cols[i];
    const uint32_t f = weights[4 * i];
    out[i] = f ? Mix(at[0] | alphaFill, at[1] | alphaFill, f) : at[0] | alphaFill;
  }
}

// A band row: rows a and b mixed f 256ths of the way to b, with `mod`
// (factors B, G, R, A) tinted.
void MixDown(const uint32_t* a, const uint32_t* b, uint32_t f, const uint16_t* mod, size_t n, uint32_t* out) {
  if (f == 256) {
    a = b;
    f = 0;
  }
  if (f == 0 && !mod) {
    std::copy(a, a + n, out);
    return;
  }
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i w = _mm_set1_epi16(static_cast<short>(f));
  const __m128i m = mod ? _mm_set_epi16(static_cast<short>(mod[3]), static_cast<short>(mod[2]),
                                        static_cast<short>(mod[1]), static_cast<short>(mod[0]),
                                        static_cast<short>(mod[3]), static_cast<short>(mod[2]),
                                        static_cast<short>(mod[1]), static_cast<short>(mod[0]))
                        : _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Mix4(va, vb, w, w, mod ? &m : nullptr));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t p = f ? Mix(a[i], b[i], f) : a[i];
    out[i] = mod ? Modulate(p, mod) : p;
  }
}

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
  // The software renderer copies pixels straight, without converting each,
  // only between surfaces of one format: opaque art is kept in the
  // output's.
  uint32_t format = 0;
  if (software_) {
    if (target_) format = target_->format->format;
    else if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) format = SDL_GetWindowPixelFormat(window);
  }
  if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) format = 0;
  if (format != outputFormat_) {
    DropArt();
    outputFormat_ = format;
  }
}

// ---- Frame -------------------------------------------------------------------

void SdlRenderDevice::BeginFrame() {
  // A frame drawn and never shown (nothing presented it) is not shown late;
  // the rasters it asked for are still made with the next one.
  deferred_.clear();
  UpdateOutput();
  blackPending_ = true;
  clearPending_ = false;
  covered_.clear();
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
  // Whatever was drawn before is covered by this clear, so only this one waits.
  clearPending_ = true;
  clearColour_ = c;
  covered_.clear();
}

void SdlRenderDevice::Cover(const SDL_Rect& r) {
  if (!clearPending_) return;
  const SDL_Rect view{static_cast<int>(view_.x), static_cast<int>(view_.y), static_cast<int>(view_.w),
                      static_cast<int>(view_.h)};
  SDL_Rect in;
  if (!SDL_IntersectRect(&r, &view, &in)) return;
  if (covered_.size() >= kMaxCovered) {
    FlushClear();
    return;
  }
  covered_.push_back(in);
}

void SdlRenderDevice::FlushClear() {
  if (!clearPending_) return;
  clearPending_ = false;
  const int vx = static_cast<int>(view_.x), vy = static_cast<int>(view_.y);
  const int vr = vx + static_cast<int>(view_.w), vb = vy + static_cast<int>(view_.h);
  // The view less the covered rectangles, in strips between their top and
  // bottom edges; the opaque art drawn already is left alone, so the order
  // of the two does not show.
  std::vector<int> ys{vy, vb};
  for (const SDL_Rect& r : covered_) {
    ys.push_back(r.y);
    ys.push_back(r.y + r.h);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<SDL_Rect> gaps;
  std::vector<std::pair<int, int>> spans;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const int y0 = ys[i], y1 = ys[i + 1];
    if (y0 < vy || y1 > vb || y1 <= y0) continue;
    spans.clear();
    for (const SDL_Rect& r : covered_)
      if (r.y <= y0 && r.y + r.h >= y1) spans.emplace_back(r.x, r.x + r.w);
    std::sort(spans.begin(), spans.end());
    int x = vx;
    const auto gap = [&](int x0, int x1) {
      if (x1 <= x0) return;
      // A gap just like the one above it grows that one instead.
      for (SDL_Rect& g : gaps)
        if (g.x == x0 && g.w == x1 - x0 && g.y + g.h == y0) {
          g.h += y1 - y0;
          return;
        }
      gaps.push_back({x0, y0, x1 - x0, y1 - y0});
    };
    for (const auto& [s0, s1] : spans) {
      gap(x, std::min(s0, vr));
      x = std::max(x, s1);
    }
    gap(x, vr);
  }
  covered_.clear();
  if (gaps.empty()) return;
  // A clear colour replaces what is there; it never shows the bars through.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clearColour_.R8(), clearColour_.G8(), clearColour_.B8(), 255);
  SDL_RenderFillRects(renderer_, gaps.data(), static_cast<int>(gaps.size()));
}

void SdlRenderDevice::PaceTo(int hz) {
  framePace_ = hz > 0 ? std::chrono::nanoseconds(1'000'000'000 / hz) : std::chrono::nanoseconds(0);
}

void SdlRenderDevice::Present() {
  DrawDeferred();
  Ready();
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
  if (!deferred_.empty()) {
    // The texture of its colour is marked as drawn now, so that the drop after
    // a scene change keeps it for the replay.
    if (auto it = fills_.find(FillKey(c)); it != fills_.end()) it->second.lastUsed = frame_;
    return deferred_.emplace_back(FillCall{r, c}), void();
  }
  Ready();
  const uint8_t a = c.A8();
  const SDL_FRect fr{r.x, r.y, r.w, r.h};
  if (a == 255) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), 255);
    SDL_RenderFillRectF(renderer_, &fr);
    return;
  }
  // A blended fill is copied from a texture of its colour, which the
  // software renderer blends several pixels at a time; the place is cut to
  // whole pixels the way the renderer cuts a fill.
  SDL_Texture* fill = r.w >= 1 && r.h >= 1 ? FillTextureFor(c) : nullptr;
  if (!fill) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), a);
    SDL_RenderFillRectF(renderer_, &fr);
    return;
  }
  if (a == 0) return;
  SDL_SetTextureAlphaMod(fill, a);
  const SDL_Rect view{static_cast<int>(view_.x), static_cast<int>(view_.y), static_cast<int>(view_.w),
                      static_cast<int>(view_.h)};
  const SDL_Rect whole{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
  SDL_Rect in;
  if (!SDL_IntersectRect(&whole, &view, &in)) return;
  for (int y = in.y; y < in.y + in.h; y += kFillSide)
    for (int x = in.x; x < in.x + in.w; x += kFillSide) {
      const SDL_Rect piece{x, y, std::min(kFillSide, in.x + in.w - x), std::min(kFillSide, in.y + in.h - y)};
      const SDL_Rect src{0, 0, piece.w, piece.h};
      SDL_RenderCopy(renderer_, fill, &src, &piece);
    }
}

SDL_Texture* SdlRenderDevice::FillTextureFor(Color c) {
  if (!software_ || !outputFormat_) return nullptr;
  const uint32_t key = FillKey(c);
  if (auto it = fills_.find(key); it != fills_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  // Without an alpha channel: blended by the copy's alpha alone.
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kFillSide, kFillSide);
  if (!t) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  for (int y = 0; y < kFillSide; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
    std::fill(row, row + kFillSide, 0xFF000000u | key);
  }
  SDL_UnlockTexture(t);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  fills_[key] = {t, frame_};
  return t;
}

void SdlRenderDevice::DrawPolyline(const std::vector<Vec2>& pts, float width, Color c) {
  if (pts.size() < 2) return;
  if (!deferred_.empty()) return deferred_.emplace_back(LineCall{pts, width, c}), void();
  Ready();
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

void SdlRenderDevice::Free(Raster& r) {
  SDL_DestroyTexture(r.texture);
  r.texture = nullptr;
}

void SdlRenderDevice::DropArt() {
  for (auto& [name, a] : art_) {
    for (Raster& r : a.rasters) Free(r);
    for (Raster& r : a.variants) Free(r);
  }
  art_.clear();
  for (auto& [key, f] : fills_) SDL_DestroyTexture(f.texture);
  fills_.clear();
  FreeBand();
}

void SdlRenderDevice::FreeBand() {
  if (band_) SDL_DestroyTexture(band_);
  band_ = nullptr;
  bandW_ = 0;
  // Its scratch goes with it: it is as wide as the view.
  bandCols_ = {};
  bandWeights_ = {};
  for (auto& row : bandRows_) row = {};
}

SdlRenderDevice::Art& SdlRenderDevice::ArtFor(const std::string& image) {
  auto it = art_.find(image);
  if (it != art_.end()) return it->second;
  Art a;
  a.svg = IsSvg(image);
  bool capped = false;
  a.natural = art::ReadNaturalSize(artRoot_ / image, &capped, &a.rasterScale);
  a.missing = a.natural.x <= 0 || a.natural.y <= 0;
  if (!a.svg) a.rasterScale = 1;
  if (!a.missing && a.rasterScale <= 0) {
    char range[64];
    std::snprintf(range, sizeof range, "%g to 1", art::kMinRasterScale);
    Log("art \"" + image + "\" asks for a data-raster-scale that is not a number from " + range +
        "; it is rasterised at the size it is drawn");
  }
  if (a.rasterScale <= 0) a.rasterScale = 1;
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

int SdlRenderDevice::CachedVariants(const std::string& image) const {
  auto it = art_.find(image);
  return it == art_.end() ? 0 : static_cast<int>(it->second.variants.size());
}

std::vector<Vec2> SdlRenderDevice::RasterSizes(const std::string& image) const {
  std::vector<Vec2> out;
  if (auto it = art_.find(image); it != art_.end())
    for (const Raster& r : it->second.rasters) out.push_back({static_cast<float>(r.w), static_cast<float>(r.h)});
  return out;
}

int SdlRenderDevice::StepFor(const Art& a, float w, float h) const {
  if (!a.svg) return 0;
  const float sx = std::fabs(w) * a.rasterScale / a.natural.x, sy = std::fabs(h) * a.rasterScale / a.natural.y;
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
  job.software = software_;
  if (!a.svg) return job;
  // Soft art is made as if drawn smaller, and scaled up where it is drawn.
  w *= a.rasterScale;
  h *= a.rasterScale;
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
  if (job.software) {
    // The look the software renderer's Build takes, taken here off the main thread.
    Looked& look = job.looked.emplace(Looked{Opaque(surface), {}});
    if (!look.opaque && surface->w * surface->h >= kTileFrom) look.tiles = TilesOf(surface);
  }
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

SdlRenderDevice::Raster* SdlRenderDevice::FinishRaster(RasterJob& job) {
  Art& a = ArtFor(job.image);
  SDL_Surface* surface = job.surface;
  job.surface = nullptr;
  Raster r{job.step, nullptr, 0, 0, frame_, {}};
  if (!surface || !Build(r, surface, job.looked ? &*job.looked : nullptr)) {
    Log(!job.problem.empty() ? job.problem
                             : "art \"" + job.image + "\" cannot be drawn (" + SDL_GetError() + "); drawn as a magenta box");
    if (surface) SDL_FreeSurface(surface);
    a.missing = true;
    return nullptr;
  }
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
  const auto done = [&](Raster& old) {
    if (old.lastUsed + 1 >= frame_) return false;
    Free(old);
    return true;
  };
  std::erase_if(a.rasters, done);
  std::erase_if(a.variants, done);
  a.rasters.push_back(std::move(r));
  return &a.rasters.back();
}

bool SdlRenderDevice::Build(Raster& r, SDL_Surface* argb, Looked* looked) {
  r.w = argb->w;
  r.h = argb->h;
  r.tiles.clear();
  r.solid = false;
  if (!software_) {
    r.texture = SDL_CreateTextureFromSurface(renderer_, argb);
    if (!r.texture) return false;
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
    return true;
  }
  const bool solid = outputFormat_ != 0 && (looked ? looked->opaque : Opaque(argb));
  // Streaming, so that a variant can be made from the pixels (the software
  // renderer hands out its own memory, nothing is copied).
  r.solid = solid;
  r.texture = SDL_CreateTexture(renderer_, solid ? outputFormat_ : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888),
                                SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
  if (!r.texture || SDL_UpdateTexture(r.texture, nullptr, argb->pixels, argb->pitch) != 0) {
    if (r.texture) SDL_DestroyTexture(r.texture);
    r.texture = nullptr;
    return false;
  }
  SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
  if (solid || argb->w * argb->h < kTileFrom) return true;
  // Pieces looked for already unless the art is opaque (then the output's
  // format kept none of its own).
  r.tiles = looked && !looked->opaque ? std::move(looked->tiles) : TilesOf(argb);
  return true;
}

bool SdlRenderDevice::Opaque(const SDL_Surface* argb) {
  for (int y = 0; y < argb->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) != 255) return false;
  }
  return true;
}

SdlRenderDevice::Raster* SdlRenderDevice::HeldVariant(Art& a, const Raster& r, int flip, uint32_t rgba) {
  for (Raster& v : a.variants)
    if (v.step == r.step && v.w == r.w && v.h == r.h && v.flip == flip && v.tint == rgba) {
      v.lastUsed = frame_;
      return &v;
    }
  return nullptr;
}

const SdlRenderDevice::Raster* SdlRenderDevice::Variant(Art& a, Raster& r, int flip, Color tint) {
  const uint32_t rgba = Rgba(tint);
  if (!software_ || (flip == 0 && rgba == 0xFFFFFFFFu)) return &r;
  if (Raster* held = HeldVariant(a, r, flip, rgba)) return held;
  if (rgba != 0xFFFFFFFFu) {
    // A tint is baked only into art of modest size, and only once it holds.
    if (r.w * r.h > kMaxTintedArea) return &r;
    auto asked = std::find_if(r.askedTints.begin(), r.askedTints.end(), [&](const auto& t) { return t.first == rgba; });
    if (asked == r.askedTints.end()) {
      if (r.askedTints.size() >= kAskedTints) r.askedTints.erase(r.askedTints.begin());
      r.askedTints.emplace_back(rgba, frame_);
      return &r;
    }
    if (asked->second >= frame_) return &r;  // not yet: asked first in this frame
    r.askedTints.erase(asked);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(r.texture, nullptr, &pixels, &pitch) != 0) return &r;
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (copy) {
    const uint32_t alphaFill = r.solid ? 0xFF000000u : 0;  // a solid raster's format may keep no alpha
    const int mr = tint.R8(), mg = tint.G8(), mb = tint.B8(), ma = tint.A8();
    for (int y = 0; y < r.h; ++y) {
      const int sy = (flip & SDL_FLIP_VERTICAL) ? r.h - 1 - y : y;
      const auto* from =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(sy) * pitch);
      auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(copy->pixels) + static_cast<ptrdiff_t>(y) * copy->pitch);
      for (int x = 0; x < r.w; ++x) {
        uint32_t p = from[(flip & SDL_FLIP_HORIZONTAL) ? r.w - 1 - x : x] | alphaFill;
        if (rgba != 0xFFFFFFFFu) {
          // As the renderer would modulate it at each copy.
          const uint32_t pa = (p >> 24) * ma / 255, pr = ((p >> 16) & 255) * mr / 255;
          const uint32_t pg = ((p >> 8) & 255) * mg / 255, pb = (p & 255) * mb / 255;
          p = (pa << 24) | (pr << 16) | (pg << 8) | pb;
        }
        to[x] = p;
      }
    }
  }
  SDL_UnlockTexture(r.texture);
  if (!copy) return &r;
  Raster v{r.step, nullptr, 0, 0, frame_, {}};
  v.flip = flip;
  v.tint = rgba;
  const bool built = Build(v, copy);
  SDL_FreeSurface(copy);
  if (!built) return &r;
  a.variants.push_back(v);
  return &a.variants.back();
}

SdlRenderDevice::Raster* SdlRenderDevice::RasterFor(const std::string& image, float w, float h) {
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
    if (!queued) {
      if (const Raster* held = HeldRaster(a, step)) {
        // Its variant is marked as drawn too, so that the drop after a scene
        // change keeps it for the replay.
        const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
        if (d.rotationDeg == 0) HeldVariant(a, *held, flip, Rgba(d.tint));
      } else {
        jobs_.push_back(PlanRaster(a, d.image, d.dst.w, d.dst.h, step));
      }
    }
  }
  deferred_.emplace_back(d);
  return true;
}

template <class Stale>
void SdlRenderDevice::DropStale(Stale stale) {
  const auto staleRaster = [&](Raster& r) {
    if (!stale(r.lastUsed)) return false;
    Free(r);
    return true;
  };
  for (auto& [name, a] : art_) {
    std::erase_if(a.rasters, staleRaster);
    std::erase_if(a.variants, staleRaster);
  }
  const auto staleTexture = [&](auto& kv) {
    if (!stale(kv.second.lastUsed)) return false;
    SDL_DestroyTexture(kv.second.texture);
    return true;
  };
  std::erase_if(fills_, staleTexture);
  std::erase_if(lineTextures_, staleTexture);
  if (band_ && stale(bandUsed_)) FreeBand();
  std::erase_if(layouts_, [&](auto& kv) { return stale(kv.second.lastUsed); });
}

void SdlRenderDevice::DropUndrawn() {
  dropUndrawn_ = false;
  DropStale([this](uint64_t last) { return last != frame_; });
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
  Raster* base = RasterFor(d.image, d.dst.w, d.dst.h);
  if (!base) {
    FillRect({d.dst.x, d.dst.y, d.dst.w * fill, d.dst.h}, Color{1, 0, 1, d.tint.a});
    return;
  }
  const int srcW = std::max(1, static_cast<int>(std::lround(static_cast<float>(base->w) * fill)));
  const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  if (d.rotationDeg == 0) {
    Art& art = art_.find(d.image)->second;
    // Flips and tints that hold are baked into a variant, drawn as it is.
    const Raster* r = Variant(art, *base, flip, d.tint);
    const bool baked = r != base || (flip == 0 && Rgba(d.tint) == 0xFFFFFFFFu);
    const int drawFlip = baked ? 0 : flip;
    // The fill crops the art from its left; mirrored, that is the right of a
    // raster with the flip baked in.
    const int x0 = (r->flip & SDL_FLIP_HORIZONTAL) ? r->w - srcW : 0;
    const SDL_Rect src{x0, 0, srcW, r->h};
    if (baked) Tint(r->texture, Color{1, 1, 1, 1});
    else Tint(r->texture, d.tint);
    // Whole pixels, the size rounded before the place, so a moving sprite
    // keeps its width and stays a straight copy of its raster.
    const int wi = std::max(1, static_cast<int>(std::lround(d.dst.w)));
    const int hi = std::max(1, static_cast<int>(std::lround(d.dst.h)));
    const int xi = static_cast<int>(std::lround(d.dst.x + (d.dst.w - static_cast<float>(wi)) / 2));
    const int yi = static_cast<int>(std::lround(d.dst.y + (d.dst.h - static_cast<float>(hi)) / 2));
    const int wf = fill >= 1 ? wi : std::max(1, static_cast<int>(std::lround(static_cast<float>(wi * srcW) / static_cast<float>(r->w))));
    const SDL_Rect dst{xi, yi, wf, hi};
    const bool exact = baked && wi == r->w && hi == r->h;
    if (exact && r->solid) {
      // Opaque all over: a straight copy that hides what is under it.
      Cover(dst);
      SDL_SetTextureBlendMode(r->texture, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer_, r->texture, &src, &dst);
      SDL_SetTextureBlendMode(r->texture, SDL_BLENDMODE_BLEND);
      return;
    }
    if (exact && !r->tiles.empty()) {
      DrawTiles(*r, x0, srcW, xi, yi);
      return;
    }
    if (!exact && software_ && art.rasterScale < 1 &&
        DrawScaledUp(*r, x0, srcW, drawFlip, dst, baked ? Color{1, 1, 1, 1} : d.tint))
      return;
    FlushClear();
    if (drawFlip == 0) SDL_RenderCopy(renderer_, r->texture, &src, &dst);
    else SDL_RenderCopyEx(renderer_, r->texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(drawFlip));
    return;
  }
  FlushClear();
  Tint(base->texture, d.tint);
  const SDL_Rect src{0, 0, srcW, base->h};
  const SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w * static_cast<float>(srcW) / static_cast<float>(base->w), d.dst.h};
  const SDL_FPoint centre{d.dst.w / 2, d.dst.h / 2};
  // SDL turns clockwise.
  SDL_RenderCopyExF(renderer_, base->texture, &src, &dst, -d.rotationDeg, &centre, static_cast<SDL_RendererFlip>(flip));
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
  // A piece just below one of the same columns and kind grows that one: a
  // sky is one copy, not one a band.
  std::vector<Tile> merged;
  merged.reserve(tiles.size());
  std::vector<size_t> above, here;  // in merged: the pieces ending at this band's top, and at its bottom
  int bandY = -1;
  for (const Tile& t : tiles) {
    if (t.src.y != bandY) {
      above.swap(here);
      here.clear();
      bandY = t.src.y;
    }
    size_t at = merged.size();
    for (size_t i : above) {
      Tile& m = merged[i];
      if (m.src.x == t.src.x && m.src.w == t.src.w && m.opaque == t.opaque && m.src.y + m.src.h == t.src.y) {
        m.src.h += t.src.h;
        at = i;
        break;
      }
    }
    if (at == merged.size()) merged.push_back(t);
    here.push_back(at);
  }
  return merged;
}

void SdlRenderDevice::DrawTiles(const Raster& r, int x0, int srcW, int x, int y) {
  const SDL_Rect view{static_cast<int>(view_.x), static_cast<int>(view_.y), static_cast<int>(view_.w),
                      static_cast<int>(view_.h)};
  // Opaque pieces first, unblended, then the rest; they never overlap, so
  // the order between them does not show. Only the rest waits for a clear.
  bool blended = false;
  for (const bool opaque : {true, false}) {
    SDL_SetTextureBlendMode(r.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (const Tile& t : r.tiles) {
      if (t.opaque != opaque || t.src.x >= x0 + srcW || t.src.x + t.src.w <= x0) continue;
      // Only the columns from x0, srcW of them, land at x.
      SDL_Rect src = t.src;
      const int cut = std::max(0, x0 - src.x);
      src.x += cut;
      src.w = std::min(src.x + src.w - cut, x0 + srcW) - src.x;
      const SDL_Rect dst{x + src.x - x0, y + src.y, src.w, src.h};
      if (!SDL_HasIntersection(&dst, &view)) continue;
      if (opaque) {
        Cover(dst);
      } else if (!blended) {
        FlushClear();
        blended = true;
      }
      SDL_RenderCopy(renderer_, r.texture, &src, &dst);
    }
  }
  SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
}

bool SdlRenderDevice::DrawScaledUp(const Raster& r, int x0, int srcW, int flip, const SDL_Rect& dst, Color tint) {
  // SDL's own scaled copy of blended art stretches into a temporary as large
  // as the place, every frame: for a raster kept small so that its pixels
  // are not held, that would allocate a full-size one again for each copy.
  const SDL_Rect view{static_cast<int>(view_.x), static_cast<int>(view_.y), static_cast<int>(view_.w),
                      static_cast<int>(view_.h)};
  SDL_Rect vis;
  if (srcW <= 0 || r.w <= 0 || r.h <= 0 || !SDL_IntersectRect(&dst, &view, &vis)) return true;
  if (!band_ || bandW_ < vis.w) {
    FreeBand();
    band_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, view.w, kBandRows);
    if (!band_) return false;
    bandW_ = view.w;
  }
  bandUsed_ = frame_;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(r.texture, nullptr, &pixels, &pitch) != 0) return false;
  // A solid raster may be in a format that keeps no alpha.
  const uint32_t alphaFill = r.solid ? 0xFF000000u : 0;

  // Pixel centres onto pixel centres, the ends held at the edge pixels, as a
  // renderer's linear filter does. The weight is of the next pixel, in 256ths.
  const auto place = [](int i, int to, int from, bool mirrored, int* at) {
    double u = (i + 0.5) * from / to - 0.5;
    if (mirrored) u = from - 1 - u;
    u = std::clamp(u, 0.0, static_cast<double>(from - 1));
    *at = static_cast<int>(u);
    // Rounded up to a whole next pixel only below the last one.
    return static_cast<uint16_t>(std::lround((u - *at) * 256));
  };
  const size_t n = static_cast<size_t>(vis.w);
  bandCols_.resize(n);
  bandWeights_.resize(4 * n);  // four lanes a column
  for (size_t i = 0; i < n; ++i) {
    int at = 0;
    const uint16_t f = place(vis.x - dst.x + static_cast<int>(i), dst.w, srcW, flip & SDL_FLIP_HORIZONTAL, &at);
    bandCols_[i] = x0 + at;
    std::fill_n(bandWeights_.begin() + static_cast<ptrdiff_t>(4 * i), 4, f);
  }
  // Source rows scaled across, the last two kept: a row serves every band
  // row between it and the next.
  int held[2] = {-1, -1};
  for (auto& row : bandRows_) row.resize(n);
  const auto across = [&](int j, int keep) -> const uint32_t* {
    for (int k = 0; k < 2; ++k)
      if (held[k] == j) return bandRows_[k].data();
    const int k = held[0] == keep ? 1 : 0;
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                        static_cast<ptrdiff_t>(j) * pitch);
    ScaleAcross(src, bandCols_.data(), bandWeights_.data(), n, alphaFill, bandRows_[k].data());
    held[k] = j;
    return bandRows_[k].data();
  };

  // The tint is applied as the band is made, so the copy is a plain blend:
  // the software renderer's modulated blend is several times slower.
  const uint32_t rgba = Rgba(tint);
  const uint16_t mod[4] = {Modulator(tint.B8()), Modulator(tint.G8()), Modulator(tint.R8()), Modulator(tint.A8())};
  const uint16_t* tinted = rgba == 0xFFFFFFFFu ? nullptr : mod;
  // Opaque throughout only when the raster is and the tint keeps it so.
  const bool opaque = r.solid && tint.A8() == 255;
  if (!opaque) FlushClear();
  SDL_SetTextureColorMod(band_, 255, 255, 255);
  SDL_SetTextureAlphaMod(band_, 255);
  SDL_SetTextureBlendMode(band_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  bool drawn = false;
  for (int y0 = vis.y; y0 < vis.y + vis.h; y0 += kBandRows) {
    const int rows = std::min(kBandRows, vis.y + vis.h - y0);
    const SDL_Rect part{0, 0, vis.w, rows};
    void* to = nullptr;
    int toPitch = 0;
    // Locking the band waits for the copy of the one before to be done.
    if (SDL_LockTexture(band_, &part, &to, &toPitch) != 0) break;
    for (int k = 0; k < rows; ++k) {
      int j = 0;
      const uint32_t f = place(y0 + k - dst.y, dst.h, r.h, flip & SDL_FLIP_VERTICAL, &j);
      const int j1 = f ? j + 1 : j;
      const uint32_t* above = across(j, j1);
      const uint32_t* below = across(j1, j);
      MixDown(above, below, f, tinted, n,
              reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to) + static_cast<ptrdiff_t>(k) * toPitch));
    }
    SDL_UnlockTexture(band_);
    const SDL_Rect placed{vis.x, y0, vis.w, rows};
    if (opaque) Cover(placed);
    if (SDL_RenderCopy(renderer_, band_, &part, &placed) == 0) drawn = true;
    else break;
  }
  SDL_UnlockTexture(r.texture);
  // Once a band is drawn the rest is not drawn again another way.
  return drawn;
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
  askedAlpha_.clear();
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
                                                                 TTF_Font* font, Color color, uint8_t* alphaMod) {
  const SDL_Color rgb{color.R8(), color.G8(), color.B8(), 255};
  std::string key = std::to_string(px * 2 + (bold ? 1 : 0));
  key += '|';
  key += std::to_string((rgb.r << 16) | (rgb.g << 8) | rgb.b);
  key += '|';
  const uint8_t alpha = color.A8();
  // An alpha asked in an earlier frame too is baked in; one that changes
  // every frame (a fade) is applied at the copy instead of rendering the
  // line again each frame.
  bool bake = false;
  if (software_ && alpha < 255) {
    std::string baked = key + std::to_string(alpha) + '|' + s;
    if (auto it = lineTextures_.find(baked); it != lineTextures_.end()) {
      it->second.lastUsed = frame_;
      *alphaMod = 255;
      return &it->second;
    }
    auto [asked, fresh] = askedAlpha_.try_emplace(baked, frame_);
    if (!fresh && asked->second < frame_) {
      askedAlpha_.erase(asked);
      key = std::move(baked);
      bake = true;
    }
  }
  if (!bake) key += s;
  *alphaMod = bake ? 255 : alpha;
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
  if (bake && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(surface) == 0) {
    // As the renderer would modulate each pixel's alpha at the copy.
    for (int y = 0; y < surface->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
      for (int x = 0; x < surface->w; ++x)
        row[x] = (row[x] & 0x00FFFFFFu) | (((row[x] >> 24) * alpha / 255) << 24);
    }
    SDL_UnlockSurface(surface);
  } else if (bake) {
    *alphaMod = alpha;  // not a layout known here: the copy applies it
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
  Ready();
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
      uint8_t alpha = 255;
      const TextTexture* tex = LineTexture(seg.text, px, t.bold, font, seg.color, &alpha);
      if (!tex) continue;
      // Whole pixels keep glyph edges crisp where the raster is copied as it is.
      const SDL_FRect dst = exact ? SDL_FRect{std::round(x + seg.x), std::round(y), static_cast<float>(tex->w),
                                              static_cast<float>(tex->h)}
                                  : SDL_FRect{x + seg.x * k, y, static_cast<float>(tex->w) * k,
                                              static_cast<float>(tex->h) * k};
      if (t.shadow) {
        Color sc = t.shadowColor;
        sc.a *= seg.color.a;
        uint8_t shadowAlpha = 255;
        if (const TextTexture* shadow = LineTexture(seg.text, px, t.bold, font, sc, &shadowAlpha)) {
          SDL_SetTextureAlphaMod(shadow->texture, shadowAlpha);
          const SDL_FRect sd{dst.x + std::round(dx), dst.y + std::round(dy), dst.w, dst.h};
          copy(shadow->texture, sd);
        }
      }
      SDL_SetTextureAlphaMod(tex->texture, alpha);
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
  DropStale(stale);
  std::erase_if(askedAlpha_, [&](auto& kv) { return stale(kv.second); });
  std::erase_if(fonts_, [&](auto& kv) {
    if (!stale(kv.second.lastUsed)) return false;
    TTF_CloseFont(kv.second.font);
    return true;
  });
}

// ---- Screenshots -------------------------------------------------------------

bool SdlRenderDevice::ReadPixels(std::vector<uint32_t>& argb, int& w, int& h, std::string* error) {
  DrawDeferred();
  Ready();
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
