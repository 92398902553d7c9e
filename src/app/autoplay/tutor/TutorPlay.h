#pragma once
// The built-in player in the tutorial ("Tutor"): it reads the words panel's
// line and does what the line asks, through the input a person has — it
// clicks the panel to go on, tilts to walk to the finish line and back, taps
// jump, taps and holds blow, and at the end walks under the hanging plane and
// blows it up again. It never writes into the game and draws no random
// numbers. Between two clicks it leaves the line on screen for a moment, as
// a reader would, so every line can be seen (and photographed) in a run.
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/Handle.h"

class TutorPlayerController;
class TutorWordsController;

namespace wl {
class Input;
class UI;
}  // namespace wl

namespace wl::app {

class TutorPlay : public Subsystem {
 public:
  explicit TutorPlay(Engine& e);
  /// As the level's player: after the input's frame start, before the UI's.
  int order() const override { return -499; }
  void BeginFrame(float unscaledDt) override;
  void SceneUnloading() override;

  /// How long a line stays on screen before the player clicks on, in game seconds.
  static constexpr float kReadSeconds = 0.8f;

 private:
  bool Acquire();
  void Walk(float speed);
  void WalkTo(float x);
  void Tap(const std::string& path);

  Input& input_;
  UI& ui_;
  Handle<TutorWordsController> words_;
  Handle<TutorPlayerController> character_;
  std::string panelPath_, jumpPath_, blowPath_;
  float finishX_ = 9, startX_ = -1;
  int32_t lastLine_ = -1;
  bool lastSign_ = false;
  bool lastPanel_ = false;
  float shownAt_ = 0;          ///< game time the panel's state last changed
  bool reachedFinish_ = false; ///< line 3: been to the finish line, now back
  bool blowHeld_ = false;
  uint64_t blowPressedStep_ = 0;
  std::string tapped_;         ///< a tap's press, released next frame
};

}  // namespace wl::app
