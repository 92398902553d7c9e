/*
 * Turns a finder name into frame-by-frame steering of the player. Steer looks its target up afresh
 * each frame, lets Pickup or Meet decide whether to drive the character, and calls LetGo or
 * HandBack only when that answer changes, with tookOver_ holding the last one. The nurse branch
 * only clicks, so the phases keep playing alongside it. The click count and tap delay last from
 * frame to frame until Forget clears them.
 */
#include "app/autoplay/SeekPolicy.h"

#include <cmath>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Trace.h"
#include "engine/UI.h"
#include "game/player/PlayerController.h"
#include "game/progress/ColoredEggOnStageController.h"
#include "game/progress/NurseButtonController.h"
#include "game/progress/TenGemsPerDay.h"
#include "game/progress/YellowHatBoyComeOnStageController.h"

namespace wl::app {

namespace {

std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

template <class T>
GameObject* Live(Engine& e) {
  // An object already asked to be destroyed counts as gone, so it stops steering the character at
  // once.
  T* c = e.FindObjectOfType<T>();
  return c && !c->gameObject().destroyRequested() ? &c->gameObject() : nullptr;
}

// The walk ends this close under a pickup; then a jump straight up.
constexpr float kUnder = 0.1f;
// A pickup further ahead than this is left to the phases for now.
constexpr float kGoFrom = 14;

}  // namespace

void SeekPolicy::Forget() {
  nurseClicks_ = 0;
  framesToTap_ = 0;
  tookOver_ = false;
}

bool SeekPolicy::Steer(Autoplayer& a) {
  Engine& e = a.engine();
  if (finder_ == "nurse") {
    Nurse(a);
    return false;
  }
  GameObject* target = nullptr;
  if (finder_ == "egg") target = Live<ColoredEggOnStageController>(e);
  else if (finder_ == "dailygems") target = Live<TenGemsPerDay>(e);
  else if (finder_ == "yellowhatboy") target = Live<YellowHatBoyComeOnStageController>(e);
  if (!target) {
    if (tookOver_) a.HandBack();
    tookOver_ = false;
    return false;
  }
  const bool steer = finder_ == "yellowhatboy" ? Meet(a, *target) : Pickup(a, *target);
  if (steer && !tookOver_) {
    AUTOPLAY_TRACE(e, "seek %s at x %.2f", finder_.c_str(), target->transform().position().x);
    a.LetGo();
  }
  if (!steer && tookOver_) a.HandBack();
  tookOver_ = steer;
  return steer;
}

bool SeekPolicy::Pickup(Autoplayer& a, GameObject& target) {
  const float tx = target.transform().position().x;
  const float cx = a.charPos_.x;
  // With the target at x 50 the seek holds from x 36 to 51; outside that the phases play.
  if (cx < tx - kGoFrom || cx > tx + 1) return false;
  if (std::abs(cx - tx) > kUnder || !a.character_->onGround) {
    a.WalkTo(tx, a.topSpeed());
    return true;
  }
  a.SetSpeed(0);
  // Waits until the walk has nearly stopped, so the jump goes up rather than past the target.
  if (std::abs(a.charVel_.x) < 0.2f) a.PressJump();
  return true;
}

bool SeekPolicy::Meet(Autoplayer& a, GameObject& boy) {
  auto* meeting = boy.GetComponent<YellowHatBoyComeOnStageController>();
  if (meeting->startChat) {
    // He has spoken once the character stands: the found button leads home.
    a.SetSpeed(0);
    // The delay runs only while the button is active: from 0 the first such frame taps, after a
    // tap the eighth.
    if (meeting->foundButton && meeting->foundButton->activeInHierarchy() && --framesToTap_ <= 0) {
      a.ui_.ClickByPath(PathOf(*meeting->foundButton));
      framesToTap_ = kTapFrames;
    }
    return true;
  }
  // Only once the countdown has let the character go.
  if (a.character_->onForcedIdleState) return false;
  a.WalkTo(boy.transform().position().x, a.topSpeed());
  return true;
}

void SeekPolicy::Nurse(Autoplayer& a) {
  if (nurseClicks_ >= 11 || --framesToTap_ > 0) return;
  GameObject* button = Live<NurseButtonController>(a.engine());
  auto* c = button ? button->GetComponent<NurseButtonController>() : nullptr;
  if (!c || !c->nurseButton || !c->nurseButton->IsInteractable()) return;
  if (a.ui_.ClickByPath(PathOf(*button))) {
    ++nurseClicks_;
    AUTOPLAY_TRACE(a.engine(), "nurse button, click %d", nurseClicks_);
  }
  // Set after a failed click too, so a miss is tried again after the same delay without being
  // counted.
  framesToTap_ = kTapFrames;
}

}  // namespace wl::app
