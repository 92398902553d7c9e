#include "game/hazards/airborne/BirdController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/player/PlayerChooser.h"

void BirdController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  body_.Reset(gameObject().GetComponent<wl::Body>());
  planeBody_.Reset(plane ? plane->GetComponent<wl::Body>() : nullptr);
}

void BirdController::FixedUpdate() { CheckPlayerInRange(); }

void BirdController::CheckPlayerInRange() {
  if (!player) return;
  switch (airborne::CheckRange(airborne::Dx(gameObject(), *player), kBehind, kWake)) {
    case airborne::Range::Behind:
      engine().Destroy(gameObject());
      break;
    case airborne::Range::Near: {
      if (birdSound && !birdSound->isPlaying()) birdSound->Play();
      // The vertical speed follows the bird's own x, so its path is a wave
      // fixed to the course: y rises and falls by 4/3 over every pi units.
      const float x = transform().position().x;
      if (body_) body_->SetVelocity({-kSpeed, kWaveSpeed * std::sin(kWaveNumber * x)});
      break;
    }
    case airborne::Range::Far:
      break;
  }
}

void BirdController::OnTriggerEnter(wl::Collider& other) {
  if (!airborne::IsTagged(other, "Plane") || !planeBody_) return;
  planeBody_->SetVelocity(planeBody_->velocity() + kKick);
}

void BirdController::Describe(wl::Fields& f) {
  f.Ref("birdSound", birdSound);
  f.Object("plane", plane);
}
