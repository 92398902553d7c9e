#pragma once
// The desktop video's film: a few art layers moving over a short loop, read
// from a data file (assets/ui/video_film.json, drawn by tools/art/video.py)
// so the engine paints a film in the game's look without knowing the game.
//
// Positions are in pixels of the 1280x720 reference view, origin top left,
// y down (as the SVGs are drawn), each layer placed by its centre:
//
//   { "background": [0.6, 0.82, 0.96],
//     "layers": [
//       { "images": ["video/sky.svg"], "size": [1280, 720], "keys": [{ "at": [640, 360] }] },
//       { "images": ["player/boy/move_0.svg", "player/boy/move_1.svg"], "fps": 10,
//         "size": [280, 280], "period": 1.2, "ease": true,
//         "keys": [{ "t": 0, "at": [420, 500] }, { "t": 0.6, "at": [420, 480], "rotation": -4 },
//                  { "t": 1.2, "at": [420, 500] }] },
//       { "images": ["video/hills.svg"], "size": [1280, 260], "tileX": true, "scrollX": -40,
//         "keys": [{ "at": [640, 520] }] },
//       { "images": ["video/sun.svg"], "size": [180, 180], "clock": "film",
//         "keys": [{ "t": 0, "at": [1040, 330] }, { "t": 1, "at": [1040, 150] }] } ],
//     "progressTrack": "video/progress_track.svg", "progressFill": "video/progress_fill.svg",
//     "closeButton": "video/close.svg" }
//
// A layer's clock runs in seconds of the film ("seconds", the default; with
// "period" it loops) or from 0 to 1 over the whole film ("film"), so a sun
// can rise over a film of any length. Keys hold "t" (default 0), "at",
// "rotation" in degrees counter-clockwise (default 0) and "alpha" (default 1);
// between keys the pose is linear, or smoothstepped with "ease". Several
// images play as a flip-book at "fps" frames a second of the film. "tileX"
// repeats the image across the view, shifted by "scrollX" pixels a second.
// Unknown fields are refused, as in the other content files.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/RenderDevice.h"

namespace wl::channel {

struct FilmKey {
  float t = 0;
  Vec2 at;
  float rotation = 0;
  float alpha = 1;
};

struct FilmLayer {
  std::vector<std::string> images;
  float fps = 0;
  Vec2 size;
  bool filmClock = false;  ///< t runs 0..1 over the whole film
  float period = 0;        ///< 0: no loop
  bool ease = false;
  bool tileX = false;
  float scrollX = 0;
  std::vector<FilmKey> keys;

  /// The pose at layer time t (keys hold outside their range).
  FilmKey PoseAt(float t) const;
};

struct Film {
  Color background{0, 0, 0, 1};
  std::vector<FilmLayer> layers;
  std::string progressTrack, progressFill, closeButton;

  static constexpr size_t kMaxLayers = 64, kMaxKeys = 64, kMaxImages = 64;

  static Film FromJson(const nlohmann::ordered_json& j, const std::string& file);

  /// Paints the layers for a film `seconds` in, `progress` (0..1) of the way
  /// through, over the view `v`.
  void Draw(RenderDevice& d, const PixelRect& v, double seconds, float progress) const;
};

}  // namespace wl::channel
