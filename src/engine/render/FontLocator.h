#pragma once
// Finds the system's Chinese font through fontconfig.
#include <string>

namespace wl::fonts {

struct FontFile {
  std::string path;
  int index = 0;          ///< face inside a collection (.ttc)
  std::string family;
  bool hasChinese = false;
};

/// The best match for WenQuanYi Micro Hei in simplified Chinese; an empty
/// path when fontconfig knows no font at all.
FontFile FindCjkFont();

}  // namespace wl::fonts
