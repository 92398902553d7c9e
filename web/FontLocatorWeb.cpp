// The browser's stand-in for the fontconfig lookup: the CJK font is packed
// with the game's data at a fixed path, cut down to the characters the game
// shows (see web/CMakeLists.txt).
#include "render/FontLocator.h"

namespace wl::fonts {

FontFile FindCjkFont() { return {"/fonts/windloft-cjk.ttf", 0, "WenQuanYi Micro Hei", true}; }

}  // namespace wl::fonts
