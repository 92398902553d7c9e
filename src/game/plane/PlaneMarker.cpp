/*
 * Each fixed step and each frame, Place() compares the plane's position with the camera's view and
 * either hides the tag or moves it to the edge nearest the plane. Start() must run first, since it
 * looks up the handles Place() reads. Visibility changes go through Show(), which touches the
 * sprite and text only when the state flips.
 */
#include "game/plane/PlaneMarker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/WorldText.h"
#include "game/player/PlayerChooser.h"

void PlaneMarker::Start() {
  plane_.Reset(engine().FindWithTag("Plane"));
  character_.Reset(PlayerChooser::ChoosePlayer(engine()));
  if (wl::Transform* parent = transform().parent()) camera_.Reset(parent->gameObject().GetComponent<wl::Camera>());
  sprite_.Reset(gameObject().GetComponent<wl::SpriteRenderer>());
  if (gameObject().GetChild(0)) text_.Reset(gameObject().GetChild(0)->GetComponent<wl::WorldText>());
  // Takes effect only because showing_ starts out true; starting from false, Show() would return
  // early and leave the tag visible.
  Show(false);
}

void PlaneMarker::Show(bool on) {
  if (showing_ == on) return;
  showing_ = on;
  if (sprite_) sprite_->SetEnabled(on);
  if (text_) text_->SetEnabled(on);
}

void PlaneMarker::Place() {
  const wl::GameObject* plane = plane_.get();
  const wl::Camera* camera = camera_.get();
  if (!plane || !camera || !plane->activeInHierarchy()) {
    Show(false);
    return;
  }
  const wl::Vec2 eye = camera->transform().position();
  const wl::Vec2 p = plane->transform().position();
  const float halfW = camera->halfWidth(), halfH = camera->halfHeight();
  // The plane's sprite is some 0.8 wide: gone once its centre is that far out.
  const float dx = p.x - eye.x;
  if (std::abs(dx) < halfW + 0.4f) {
    Show(false);
    return;
  }
  Show(true);
  const float side = dx < 0 ? -1.f : 1.f;
  // Relative to the view's centre: with halfH 5 the tag stays within -1.4 to 3.4 ahead, or -1.4 to
  // 0.6 behind. The clamp needs its lower bound not above its upper, so halfH must be at least 4.
  const float y = std::clamp(p.y - eye.y, -halfH + kBottomClear, halfH - (side < 0 ? kTopClearBehind : kTopClear));
  transform().SetLocalPosition({side * (halfW - kEdgeInset), y});
  if (sprite_) sprite_->flipX = side < 0;
  const float from = character_ ? character_->transform().position().x : eye.x;
  const int distance = static_cast<int>(std::lround(std::abs(p.x - from) / kUnitsPerDistance));
  // shownDistance_ starts at -1, which no distance equals, so the first one is always written; 7.4
  // units gives 2.
  if (text_ && distance != shownDistance_) {
    shownDistance_ = distance;
    text_->SetText(std::to_string(distance));
  }
}
