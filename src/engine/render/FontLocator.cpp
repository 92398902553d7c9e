/*
 * Asks fontconfig for the closest installed match to one CJK family and copies the answer into a
 * FontFile. The strings read from the match belong to its pattern, so they are copied before that
 * pattern is destroyed.
 */
#include "render/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace wl::fonts {

FontFile FindCjkFont() {
  FontFile out;
  FcPattern* pat = FcPatternCreate();
  if (!pat) return out;
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei"));
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddLangSet(pat, FC_LANG, langs);
  // The pattern keeps its own copy of the language set, so this one can go.
  FcLangSetDestroy(langs);
  // FcFontMatch expects both substitutions to have been made: the configured rules, then defaults
  // for what is still unset.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  // A match is only the nearest font, perhaps of another family, hence the separate check for
  // Chinese below.
  if (!match) return out;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
    out.path = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
    out.family = reinterpret_cast<const char*>(family);
  FcCharSet* chars = nullptr;
  // U+4E2D: a font without it cannot show the game's texts.
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && chars)
    out.hasChinese = FcCharSetHasChar(chars, 0x4E2D);
  FcPatternDestroy(match);
  return out;
}

}  // namespace wl::fonts
