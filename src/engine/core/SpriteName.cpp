/*
 * Prints a sprite name to a stream as its text.
 */
#include "engine/SpriteName.h"

#include <ostream>

namespace wl {

std::ostream& operator<<(std::ostream& os, const SpriteName& s) { return os << s.str(); }

}  // namespace wl
