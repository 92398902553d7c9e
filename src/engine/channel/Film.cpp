/*
 * Turns parsed JSON into checked film layers and paints them for any moment of the film. FromJson
 * walks the document through ReadLayer and small typed readers, carrying an At that knows the file
 * and member path; the first bad member throws a ContentError and no film comes back. PoseAt and
 * Draw do not check again, so they rely on what ReadLayer enforces: at least one image and one
 * key, strictly rising key times and a positive size. Drawing keeps no state between frames.
 */
#include "channel/Film.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/ContentError.h"

namespace wl::channel {
namespace {

using Json = nlohmann::ordered_json;

// The file and the member being read, so every refusal names both.
struct At {
  // Held by reference, so an At must not outlive the name passed to FromJson. Paths grow as the
  // reader descends, for example layers[2].keys[0].t.
  const std::string& file;
  std::string path;
  At Member(const std::string& name) const { return {file, path.empty() ? name : path + "." + name}; }
  At Index(size_t i) const { return {file, path + "[" + std::to_string(i) + "]"}; }
  [[noreturn]] void Fail(const std::string& what) const { throw ContentError(file, path, what); }
};

// Runs before the fields are read, so a misspelt optional one is refused instead of silently
// taking its default.
void Known(const Json& j, const At& at, std::initializer_list<const char*> names) {
  if (!j.is_object()) at.Fail("expected an object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::none_of(names.begin(), names.end(), [&](const char* n) { return it.key() == n; }))
      at.Member(it.key()).Fail("unknown field");
}

float Number(const Json& j, const char* name, const At& at, float fallback, float lo, float hi) {
  auto it = j.find(name);
  if (it == j.end()) return fallback;
  const At field = at.Member(name);
  if (!it->is_number()) field.Fail("expected a number");
  const double v = it->get<double>();
  if (!std::isfinite(v) || v < lo || v > hi)
    field.Fail("out of range [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
  return static_cast<float>(v);
}

bool Flag(const Json& j, const char* name, const At& at) {
  auto it = j.find(name);
  if (it == j.end()) return false;
  if (!it->is_boolean()) at.Member(name).Fail("expected true or false");
  return it->get<bool>();
}

std::string Image(const Json& j, const At& at) {
  if (!j.is_string() || j.get_ref<const std::string&>().empty()) at.Fail("expected an art file's path");
  return j.get<std::string>();
}

std::string OptionalImage(const Json& j, const char* name, const At& at) {
  auto it = j.find(name);
  return it == j.end() ? std::string() : Image(*it, at.Member(name));
}

// Gives back either nothing, for an absent optional member, or exactly count values, so callers
// may index a required result without checking its size.
std::vector<float> Numbers(const Json& j, const char* name, const At& at, size_t count, float lo, float hi,
                           bool required) {
  auto it = j.find(name);
  const At field = at.Member(name);
  if (it == j.end()) {
    if (required) field.Fail("missing (required)");
    return {};
  }
  if (!it->is_array() || it->size() != count) field.Fail("expected " + std::to_string(count) + " numbers");
  std::vector<float> out;
  for (size_t i = 0; i < count; ++i) {
    const Json& v = (*it)[i];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi)
      field.Index(i).Fail("expected a number in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    out.push_back(v.get<float>());
  }
  return out;
}

// Far enough off the reference view for anything that flies in or out.
constexpr float kReach = 100000;

FilmLayer ReadLayer(const Json& j, const At& at) {
  Known(j, at, {"comment", "images", "fps", "size", "clock", "period", "ease", "tileX", "scrollX", "keys"});
  FilmLayer l;
  auto images = j.find("images");
  if (images == j.end()) at.Member("images").Fail("missing (required)");
  if (!images->is_array() || images->empty() || images->size() > Film::kMaxImages)
    at.Member("images").Fail("expected 1 to " + std::to_string(Film::kMaxImages) + " art files");
  for (size_t i = 0; i < images->size(); ++i) l.images.push_back(Image((*images)[i], at.Member("images").Index(i)));
  l.fps = Number(j, "fps", at, 0, 0, 120);
  // Since fps defaults to 0, a layer with several images has to state it; otherwise Draw would
  // stay on the first image.
  if (l.images.size() > 1 && l.fps <= 0) at.Member("fps").Fail("a flip-book needs more than 0 frames a second");
  const auto size = Numbers(j, "size", at, 2, 1, kReach, true);
  l.size = {size[0], size[1]};
  if (auto c = j.find("clock"); c != j.end()) {
    if (*c == "film") l.filmClock = true;
    else if (*c != "seconds") at.Member("clock").Fail("expected \"seconds\" or \"film\"");
  }
  l.period = Number(j, "period", at, 0, 0, 3600);
  l.ease = Flag(j, "ease", at);
  l.tileX = Flag(j, "tileX", at);
  l.scrollX = Number(j, "scrollX", at, 0, -kReach, kReach);
  auto keys = j.find("keys");
  const At k = at.Member("keys");
  if (keys == j.end()) k.Fail("missing (required)");
  if (!keys->is_array() || keys->empty() || keys->size() > Film::kMaxKeys)
    k.Fail("expected 1 to " + std::to_string(Film::kMaxKeys) + " keys");
  for (size_t i = 0; i < keys->size(); ++i) {
    const Json& kj = (*keys)[i];
    const At ka = k.Index(i);
    Known(kj, ka, {"t", "at", "rotation", "alpha"});
    FilmKey key;
    key.t = Number(kj, "t", ka, 0, 0, 3600);
    // Strict rising keeps the divisor in PoseAt above 0. As t defaults to 0, only the first key
    // may leave it out: a second one without it fails as 0 <= 0.
    if (!l.keys.empty() && key.t <= l.keys.back().t) ka.Member("t").Fail("times must rise from key to key");
    const auto p = Numbers(kj, "at", ka, 2, -kReach, kReach, true);
    key.at = {p[0], p[1]};
    key.rotation = Number(kj, "rotation", ka, 0, -3600, 3600);
    key.alpha = Number(kj, "alpha", ka, 1, 0, 1);
    l.keys.push_back(key);
  }
  // A loop shorter than its keys would cut the move short at every turn.
  if (l.period > 0 && l.keys.back().t > l.period)
    k.Index(l.keys.size() - 1).Member("t").Fail("after the end of the layer's period");
  return l;
}

// Flat at both ends, so a move starts and stops gently: 0.25 becomes 0.15625, while 0.5 stays 0.5.
float Smooth(float f) { return f * f * (3 - 2 * f); }

}  // namespace

FilmKey FilmLayer::PoseAt(float t) const {
  if (t <= keys.front().t) return keys.front();
  if (t >= keys.back().t) return keys.back();
  // The early returns leave t strictly between the first and last key, so the search stops inside
  // the list. With keys at 0 and 0.6 moving y from 500 to 480, t = 0.15 gives f = 0.25 and y =
  // 495, or 496.875 when eased.
  size_t i = 1;
  while (keys[i].t < t) ++i;
  const FilmKey &a = keys[i - 1], &b = keys[i];
  float f = (t - a.t) / (b.t - a.t);
  if (ease) f = Smooth(f);
  return {t, a.at + (b.at - a.at) * f, a.rotation + (b.rotation - a.rotation) * f, a.alpha + (b.alpha - a.alpha) * f};
}

Film Film::FromJson(const nlohmann::ordered_json& j, const std::string& file) {
  const At at{file, ""};
  Known(j, at, {"comment", "background", "layers", "progressTrack", "progressFill", "closeButton"});
  Film f;
  if (const auto bg = Numbers(j, "background", at, 3, 0, 1, false); !bg.empty()) f.background = {bg[0], bg[1], bg[2], 1};
  auto layers = j.find("layers");
  if (layers == j.end()) at.Member("layers").Fail("missing (required)");
  // An empty list passes, unlike images and keys: such a film is just its background.
  if (!layers->is_array() || layers->size() > kMaxLayers)
    at.Member("layers").Fail("expected at most " + std::to_string(kMaxLayers) + " layers");
  for (size_t i = 0; i < layers->size(); ++i) f.layers.push_back(ReadLayer((*layers)[i], at.Member("layers").Index(i)));
  f.progressTrack = OptionalImage(j, "progressTrack", at);
  f.progressFill = OptionalImage(j, "progressFill", at);
  f.closeButton = OptionalImage(j, "closeButton", at);
  return f;
}

void Film::Draw(RenderDevice& d, const PixelRect& v, double seconds, float progress) const {
  // The scale comes from the height alone: a view 1440 high gives u = 2, and a 280-pixel layer is
  // drawn 560 wide.
  const float u = v.h / 720.f;  // one reference pixel
  d.FillRect(v, background);
  for (const FilmLayer& l : layers) {
    float t = l.filmClock ? progress : static_cast<float>(seconds);
    // Wrapped as a double before narrowing, so a long run keeps its precision: 3.1 seconds with a
    // period of 1.2 gives about 0.7.
    if (!l.filmClock && l.period > 0) t = static_cast<float>(std::fmod(seconds, static_cast<double>(l.period)));
    const FilmKey pose = l.PoseAt(t);
    if (pose.alpha <= 0) continue;
    size_t frame = 0;
    // The flip-book follows the film's seconds, not the layer's own clock. At 10 frames a second
    // with two images, 0.35 seconds gives frame 3, hence image 1.
    if (l.images.size() > 1)
      frame = static_cast<size_t>(std::floor(seconds * l.fps)) % l.images.size();
    ImageDraw img;
    img.image = l.images[frame];
    img.rotationDeg = pose.rotation;
    img.tint = Color{1, 1, 1, pose.alpha};
    const float w = l.size.x * u, h = l.size.y * u;
    const float cx = v.x + pose.at.x * u, cy = v.y + pose.at.y * u;
    if (!l.tileX) {
      img.dst = {cx - w / 2, cy - h / 2, w, h};
      d.DrawImage(img);
      continue;
    }
    // Copies side by side across the view, the row shifted as it scrolls.
    float x = cx - w / 2 + static_cast<float>(std::fmod(l.scrollX * u * seconds, static_cast<double>(w)));
    while (x > v.x) x -= w;
    // x now lies at or before the view's left edge, so no gap opens there. In a 1280x720 view, a
    // 1280-wide layer centred at 640 with scrollX -40 stands at -400 after 10 seconds, and copies
    // at -400 and 880 fill the row.
    for (; x < v.x + v.w; x += w) {
      img.dst = {x, cy - h / 2, w + 1, h};  // a pixel over the seam
      d.DrawImage(img);
    }
  }
}

}  // namespace wl::channel
