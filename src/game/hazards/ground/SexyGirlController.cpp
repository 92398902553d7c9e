/*
 * Splits the work between the fixed step and the animation. The step only keeps `startKiss` up to
 * date from the distance; Kiss(), raised by the animation, reads it and either launches the heart
 * or hides it. One heart object serves every launch here.
 */
#include "game/hazards/ground/SexyGirlController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/player/PlayerChooser.h"

void SexyGirlController::Start() {
  kissHeartTransform = kissHeart;
  kissHeartBody.Reset(kissHeart ? kissHeart->GetComponent<wl::Body>() : nullptr);
  // Read once, before the heart has flown; later its position would be wherever the last flight
  // had taken it.
  if (kissHeart) mouthPosition = kissHeart->transform().position();
  startKiss = false;
  sexyGirlTransform.Reset(&gameObject());
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerTransform = player;
}

void SexyGirlController::FixedUpdate() { CheckPlayerInRange(); }

void SexyGirlController::CheckPlayerInRange() {
  if (!playerTransform) return;
  switch (airborne::CheckRange(airborne::Dx(gameObject(), *playerTransform), kBehind, kWake)) {
    case airborne::Range::Behind: startKiss = false; break;
    case airborne::Range::Near: startKiss = true; break;
    // Far leaves `startKiss` as it was, so backing away does not stop the kissing.
    case airborne::Range::Far: break;
  }
}

void SexyGirlController::Launch(wl::GameObject& heart, wl::Body* body, wl::Vec2 velocity) {
  heart.SetActive(true);
  // A heart still in flight is pulled back to the mouth, since each kiss reuses it.
  heart.transform().SetPosition(mouthPosition);
  if (body) body->SetVelocity(velocity);
}

void SexyGirlController::Hide(wl::Handle<wl::GameObject>& heart) {
  if (heart && heart->activeSelf()) heart->SetActive(false);
}

void SexyGirlController::Kiss() {
  if (!kissHeart) return;
  if (!startKiss) {
    Hide(kissHeart);
    return;
  }
  // Aimed once, from the mouth at the character where it is now; the heart does not steer.
  wl::Vec2 v{};
  if (playerTransform) {
    const wl::Vec2 to = playerTransform->transform().position();
    const float dx = to.x - mouthPosition.x, dy = to.y - mouthPosition.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Scales the direction to a fixed speed. A character 3 right of and 4 below the mouth gives d
    // = 5 and v = (1.2, -1.6), which has length 2. At distance zero v stays zero, which avoids
    // dividing by zero.
    if (d > 0) v = {dx / d * kHeartSpeed, dy / d * kHeartSpeed};
  }
  Launch(*kissHeart, kissHeartBody.get(), v);
  if (kissSound) kissSound->Play();
}

void SexyGirlController::Describe(wl::Fields& f) {
  f.Ref("kissSound", kissSound);
  f.Object("kissHeart", kissHeart);
}

const wl::MethodTable& SexyGirlController::methods() const {
  static const auto table = wl::MethodTable::Of<SexyGirlController>({
      {"Kiss", [](SexyGirlController& g, std::string_view) { g.Kiss(); }},
  });
  return table;
}
