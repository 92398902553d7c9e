#pragma once
// The gem count and the paid-out flag of the video offer, shared by every
// scene for the life of the process. Every change of Number is written to the
// store under "GemNumber" at once by whoever makes it.
#include "engine/Component.h"

class GemController : public wl::Component {
 public:
  /// The in-memory gem count.
  static int Number;
  /// A rewarded video has paid out since the offer was last opened.
  static bool Showed;
};
