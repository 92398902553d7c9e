/*
 * Turns key, pointer and wheel calls into a per-frame event list and into state that can be
 * polled. Calls made between frames queue in pending_, while pendingHeld_ and pendingDown_ track
 * what is down as of the end of that queue and filter out repeats. BeginFrame swaps the queue into
 * events_, removes a key that is being captured, and replays the rest into held_, downNow_, upNow_
 * and pointers_. It then moves the smoothed horizontal axis, so the axis already sees this frame's
 * keys. The axis getters weigh that digital value against the strongest stick.
 */
#include "engine/Input.h"

#include <cctype>
#include <cmath>

namespace wl {

namespace {

// Lands exactly on the target instead of overshooting: with maxDelta 0.25, 0.2 goes to 0.45 on the
// way to 1, and 0.9 goes to 1. BeginFrame compares smoothed_ with 0, so the exact landing matters.
float MoveTowards(float v, float target, float maxDelta) {
  if (std::fabs(target - v) <= maxDelta) return target;
  return v + (target > v ? maxDelta : -maxDelta);
}

}  // namespace

Input::Input(Engine& e) : Subsystem(e) {}

std::string Input::Canon(std::string_view name) {
  std::string s(name);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be in a plain char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// ---- Keys ------------------------------------------------------------------

void Input::KeyDown(std::string_view name) {
  std::string k = Canon(name);
  // The insert fails while the key is already down, so auto-repeat queues no second press. The
  // event keeps the caller's spelling; the sets hold the lower-case form.
  if (k.empty() || !pendingHeld_.insert(k).second) return;
  pending_.push_back({InputEvent::Kind::KeyDown, std::string(name), 0, {}, 0});
}

void Input::KeyUp(std::string_view name) {
  // A release with no press on record is dropped, so the real key-up that follows ReleaseAll does
  // not produce a second event.
  if (pendingHeld_.erase(Canon(name)) == 0) return;
  pending_.push_back({InputEvent::Kind::KeyUp, std::string(name), 0, {}, 0});
}

// These three see the state as of the last BeginFrame. A key pressed and released within one frame
// gives false here, but true from both GetKeyDown and GetKeyUp.
bool Input::GetKey(std::string_view name) const { return held_.count(Canon(name)) > 0; }
bool Input::GetKeyDown(std::string_view name) const { return downNow_.count(Canon(name)) > 0; }
bool Input::GetKeyUp(std::string_view name) const { return upNow_.count(Canon(name)) > 0; }

// ---- Pointers --------------------------------------------------------------

void Input::PointerDown(int id, Vec2 pixel) {
  if (!pendingDown_.insert(id).second) {
    // A down without the up before it (a lost event): end the old press first.
    pending_.push_back({InputEvent::Kind::PointerCancel, {}, id, pixel, 0});
  }
  pending_.push_back({InputEvent::Kind::PointerDown, {}, id, pixel, 0});
}

void Input::PointerUp(int id, Vec2 pixel) {
  if (pendingDown_.erase(id) == 0) return;
  pending_.push_back({InputEvent::Kind::PointerUp, {}, id, pixel, 0});
}

void Input::PointerMove(int id, Vec2 pixel) {
  // Motion comes in floods; only the latest position between two other events matters.
  if (!pending_.empty() && pending_.back().kind == InputEvent::Kind::PointerMove && pending_.back().pointer == id) {
    // Just the last queued event is a candidate for merging, so a move is not carried across a
    // press, a release or another pointer's motion.
    pending_.back().pixel = pixel;
    return;
  }
  pending_.push_back({InputEvent::Kind::PointerMove, {}, id, pixel, 0});
}

void Input::Wheel(Vec2 pixel, float notches) {
  if (notches == 0) return;
  pending_.push_back({InputEvent::Kind::Wheel, {}, 0, pixel, notches});
}

// Releases go through the queue, so held keys and pointers clear at the next BeginFrame, while the
// sticks and the injected axis drop to zero at once.
void Input::ReleaseAll() {
  for (const std::string& k : std::set<std::string, std::less<>>(pendingHeld_))
    pending_.push_back({InputEvent::Kind::KeyUp, k, 0, {}, 0});
  pendingHeld_.clear();
  for (int id : pendingDown_) {
    // pointers_ is filled by BeginFrame, so a pointer whose press is still queued may have no
    // entry yet and is cancelled at the default position.
    Vec2 at = pointers_.count(id) ? pointers_[id].pixel : Vec2{};
    pending_.push_back({InputEvent::Kind::PointerCancel, {}, id, at, 0});
  }
  pendingDown_.clear();
  for (auto& [pad, x] : sticks_) x = 0;
  injectedAxis_ = 0;
}

// ---- Frame -----------------------------------------------------------------

// ---- Rebinding -------------------------------------------------------------

bool Input::IsAction(std::string_view action) {
  for (const char* a : kActions)
    if (action == a) return true;
  return false;
}

void Input::RebindKey(std::string_view action, std::string_view key) {
  if (!IsAction(action)) return;
  // An empty key removes the override, which brings the default keys back in DigitalTarget.
  if (key.empty()) rebound_.erase(std::string(action));
  else rebound_[std::string(action)] = std::string(key);
}

std::string Input::ReboundKey(std::string_view action) const {
  auto it = rebound_.find(action);
  return it == rebound_.end() ? std::string() : it->second;
}

std::string Input::TakeCapturedKey() {
  std::string k;
  // The swap empties captured_, so a captured key is reported once.
  k.swap(captured_);
  return k;
}

void Input::BeginFrame(float dt) {
  events_.clear();
  events_.swap(pending_);
  // swallowed_ is tested as well because the release may come many frames after the press that
  // ended the capture. Space pressed in frame 1 sets captured_ and enters swallowed_; its release
  // in frame 5 is removed and clears that entry.
  if (capturing_ || !swallowed_.empty()) {
    // The key being chosen must not also jump, pause or click what the panel
    // shows: its press and its release are taken out of the frame.
    std::erase_if(events_, [this](const InputEvent& ev) {
      const std::string k = Canon(ev.key);
      // Names starting with "gamepad" pass through untouched and leave the capture waiting for
      // another key.
      if (ev.kind == InputEvent::Kind::KeyDown && capturing_ && k.rfind("gamepad", 0) != 0) {
        capturing_ = false;
        captured_ = ev.key;
        swallowed_.insert(k);
        return true;
      }
      if (ev.kind == InputEvent::Kind::KeyUp && swallowed_.erase(k) > 0) return true;
      return false;
    });
  }
  downNow_.clear();
  upNow_.clear();
  for (const InputEvent& ev : events_) {
    switch (ev.kind) {
      case InputEvent::Kind::KeyDown: {
        std::string k = Canon(ev.key);
        held_.insert(k);
        downNow_.insert(std::move(k));
        break;
      }
      case InputEvent::Kind::KeyUp: {
        std::string k = Canon(ev.key);
        held_.erase(k);
        upNow_.insert(std::move(k));
        break;
      }
      case InputEvent::Kind::PointerDown: pointers_[ev.pointer] = {ev.pixel, true}; break;
      // The index operator creates an entry when a pointer moves before any press, as a hovering
      // mouse does.
      case InputEvent::Kind::PointerMove: pointers_[ev.pointer].pixel = ev.pixel; break;
      case InputEvent::Kind::PointerUp:
      case InputEvent::Kind::PointerCancel:
        // Finger ids are reused; the mouse keeps its position for hovering and the wheel.
        if (ev.pointer == 0) pointers_[0] = {ev.pixel, false};
        else pointers_.erase(ev.pointer);
        break;
      case InputEvent::Kind::Wheel: break;
    }
  }

  const float target = DigitalTarget();
  if (target != 0) {
    // With snap on, reversing direction starts from zero. At 0.6 with a target of -1 and a step of
    // 0.3, the result is -0.3; without snap it would be 0.3.
    if (axis_.snap && smoothed_ != 0 && (smoothed_ > 0) != (target > 0)) smoothed_ = 0;
    smoothed_ = MoveTowards(smoothed_, target, axis_.sensitivity * dt);
  } else {
    smoothed_ = MoveTowards(smoothed_, 0, axis_.gravity * dt);
  }
}

float Input::DigitalTarget() const {
  auto any = [this](std::initializer_list<const char*> keys) {
    for (const char* k : keys)
      if (held_.count(k)) return true;
    return false;
  };
  // A rebound key replaces both the arrow and the letter for its side, while the pad button keeps
  // working. The literals must be lower case, because held_ stores canonical names.
  auto side = [&](const char* action, const char* arrow, const char* letter, const char* pad) {
    if (held_.count(pad)) return true;
    auto it = rebound_.find(std::string_view(action));
    if (it != rebound_.end()) return held_.count(Canon(it->second)) > 0;
    return any({arrow, letter});
  };
  float t = 0;
  if (side("right", "right", "d", "gamepaddpadright")) t += 1;
  if (side("left", "left", "a", "gamepaddpadleft")) t -= 1;
  // Opposite sides cancel to 0, and the clamp keeps a held key plus injected input within -1 to 1.
  return Clamp(t + injectedAxis_, -1, 1);
}

float Input::StickValue() const {
  float best = 0;
  for (const auto& [pad, raw] : sticks_) {
    const float mag = std::fabs(raw);
    if (mag <= axis_.deadZone) continue;
    // Rescales what lies beyond the dead zone so the value grows from 0 instead of jumping: with a
    // dead zone of 0.2, a raw -0.6 becomes -(0.4 / 0.8) = -0.5.
    const float v = std::copysign((mag - axis_.deadZone) / (1 - axis_.deadZone), raw);
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

float Input::GetAxis(std::string_view name) const {
  if (name != "Horizontal") return 0;
  const float stick = StickValue();
  // The larger magnitude wins, and a tie goes to the keys. The stick value is not smoothed.
  return std::fabs(stick) > std::fabs(smoothed_) ? stick : smoothed_;
}

float Input::GetAxisRaw(std::string_view name) const {
  if (name != "Horizontal") return 0;
  const float stick = StickValue();
  // Takes the key state directly, so a press gives the full value without the ramp GetAxis shows.
  const float digital = DigitalTarget();
  return std::fabs(stick) > std::fabs(digital) ? stick : digital;
}

}  // namespace wl
