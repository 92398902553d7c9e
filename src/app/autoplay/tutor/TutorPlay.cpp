#include "app/autoplay/tutor/TutorPlay.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/Trace.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "game/tutorial/TutorPlaneController.h"
#include "game/tutorial/TutorPlayerController.h"
#include "game/tutorial/TutorWordsController.h"

namespace wl::app {

namespace {

std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

bool Interactable(const Handle<Button>& b) { return b && b->IsInteractable(); }

// How far from a goal the walk counts as there, and the tilt that walks at
// full speed (the tutorial character reads tilt x 30, at most 4 a second).
constexpr float kThere = 0.08f;
constexpr float kTiltGain = 30;
constexpr float kTopSpeed = 4;
// The last puff is charged a little, so that it is wider than a bare one.
constexpr int kLastPuffSteps = 40;

}  // namespace

TutorPlay::TutorPlay(Engine& e) : Subsystem(e), input_(e.Get<Input>()), ui_(e.Get<UI>()) {}

void TutorPlay::SceneUnloading() {
  words_.Reset();
  character_.Reset();
  lastLine_ = -1;
  reachedFinish_ = blowHeld_ = false;
  tapped_.clear();
}

bool TutorPlay::Acquire() {
  if (words_ && character_) return true;
  Engine& e = engine();
  auto* words = e.FindObjectOfType<TutorWordsController>();
  if (!words || !words->tutorPlayerController) return false;
  words_.Reset(words);
  character_ = words->tutorPlayerController;
  panelPath_ = PathOf(words->gameObject());
  jumpPath_ = character_->jumpButton ? PathOf(character_->jumpButton->gameObject()) : "Jump";
  blowPath_ = character_->blowButton ? PathOf(character_->blowButton->gameObject()) : "Blow";
  if (GameObject* f = e.Find("FinishLine")) finishX_ = f->transform().position().x;
  if (GameObject* s = e.Find("StartLine")) startX_ = s->transform().position().x;
  return true;
}

void TutorPlay::Walk(float speed) {
  input_.SetAccelerationX(std::clamp(speed, -kTopSpeed, kTopSpeed) / kTiltGain);
  input_.SetRawAxis(0);
}

void TutorPlay::WalkTo(float x) {
  const float d = x - character_->transform().position().x;
  Walk(std::abs(d) < kThere ? 0 : d * 5);
}

void TutorPlay::Tap(const std::string& path) {
  if (ui_.PressByPath(path)) tapped_ = path;
}

void TutorPlay::BeginFrame(float) {
  Engine& e = engine();
  if (e.time().timeScale <= 0) return;
  if (!tapped_.empty()) {
    ui_.ReleaseByPath(tapped_);
    tapped_.clear();
    return;
  }
  if (!Acquire()) return;
  TutorWordsController& w = *words_;
  TutorPlayerController& c = *character_;
  const int32_t line = w.wordsNumber;
  const bool sign = w.nextSign && w.nextSign->activeSelf();
  const bool panel = w.gameObject().activeInHierarchy();
  const float now = e.time().time;
  // A line is read from when it shows: a new line, or the panel coming back.
  if (line != lastLine_ || sign != lastSign_ || panel != lastPanel_) {
    AUTOPLAY_TRACE(e, "tutorial line %d%s%s", line, sign ? " (go on)" : "", panel ? "" : " (panel hidden)");
    lastLine_ = line;
    lastSign_ = sign;
    lastPanel_ = panel;
    shownAt_ = now;
  }
  if (line < 1 || line > 20 || now - shownAt_ < kReadSeconds) {
    Walk(0);
    return;
  }
  const float x = c.transform().position().x;

  // A line that says go on (or the first two, which need no sign): click the panel.
  if (panel && (sign || line <= 2)) {
    Walk(0);
    ui_.ClickByPath(panelPath_);
    return;
  }
  switch (line) {
    case 3:  // to the finish line on the right, then back over the start line
      if (x >= finishX_ + 0.3f) reachedFinish_ = true;
      WalkTo(reachedFinish_ ? startX_ - 0.6f : finishX_ + 0.6f);
      return;
    case 5:
      if (Interactable(c.jumpButton) && c.onGround) Tap(jumpPath_);
      return;
    case 7:
      if (Interactable(c.blowButton) && c.onGround) Tap(blowPath_);
      return;
    case 10: {
      // Hold blow until the bar shows full, then let go.
      const float bar = c.powerValueImage ? c.powerValueImage->fillAmount : c.powerBarAmount;
      if (!blowHeld_ && Interactable(c.blowButton) && c.onGround && ui_.PressByPath(blowPath_)) blowHeld_ = true;
      else if (blowHeld_ && bar >= 1) {
        ui_.ReleaseByPath(blowPath_);
        blowHeld_ = false;
      }
      return;
    }
    case 20: {
      // After line 19 the panel is gone: walk under the hanging plane and
      // blow it up; the panel comes back once the puff has reached it.
      if (panel || !w.tutorPlaneController || !c.air) return;
      const float standX = w.tutorPlaneController->transform().position().x - c.air->transform().localPosition().x;
      if (blowHeld_) {
        Walk(0);
        if (e.time().fixedStepCount >= blowPressedStep_ + kLastPuffSteps) {
          AUTOPLAY_TRACE(e, "puff at the plane from x %.2f", x);
          ui_.ReleaseByPath(blowPath_);
          blowHeld_ = false;
        }
        return;
      }
      if (std::abs(x - standX) >= kThere || !c.onGround) {
        WalkTo(standX);
        return;
      }
      Walk(0);
      if (Interactable(c.blowButton) && !c.onBlowState && ui_.PressByPath(blowPath_)) {
        blowHeld_ = true;
        blowPressedStep_ = e.time().fixedStepCount;
      }
      return;
    }
    default:  // waiting for the scene (the plane's glide at 17)
      Walk(0);
      return;
  }
}

}  // namespace wl::app
