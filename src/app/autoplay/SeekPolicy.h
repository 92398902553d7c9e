#pragma once
// What the built-in player does when it is asked to find a card (--seek):
// it goes for that finder the way a person who knows where it is would, and
// hands the play back to its phases once the finder is taken. The egg and
// the daily gem card: it walks under them and jumps; the yellow-hat boy: it
// turns back to him behind the start and, once he has spoken, presses the
// found button; the nurse: it clicks her button eleven times.
// Without a seek it goes for none of them (the yellow-hat boy, met, would
// end the visit).
#include <string>

#include "engine/Handle.h"

namespace wl {
class GameObject;
}

namespace wl::app {

class Autoplayer;

class SeekPolicy {
 public:
  /// "egg", "yellowhatboy", "nurse" or "dailygems".
  explicit SeekPolicy(std::string finder) : finder_(std::move(finder)) {}
  /// Called each frame the character lives, before the phases: true when
  /// the seek decided this frame, so the phases sit it out.
  bool Steer(Autoplayer& a);
  void Forget();

  /// Frames between two clicks on the nurse's button, as a finger taps.
  static constexpr int kTapFrames = 8;

 private:
  bool Pickup(Autoplayer& a, GameObject& target);
  bool Meet(Autoplayer& a, GameObject& boy);
  void Nurse(Autoplayer& a);

  std::string finder_;
  int nurseClicks_ = 0;
  int framesToTap_ = 0;
  bool tookOver_ = false;
};

}  // namespace wl::app
