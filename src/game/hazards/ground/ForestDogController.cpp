/*
 * Takes the dog through three stages: waiting, creeping (alive) and leaping (hunt). FixedUpdate
 * picks the stage from the two flags, and once hunt is set it leaves the movement to the physics
 * body.
 */
#include "game/hazards/ground/ForestDogController.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void ForestDogController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerTransform = player;
  forestDogTransform.Reset(&gameObject());
  alive = false;
  hunt = false;
}

// Reads playerTransform unchecked; FixedUpdate returns early when it is empty.
float ForestDogController::Dx() const { return airborne::Dx(gameObject(), *playerTransform); }

void ForestDogController::FixedUpdate() {
  if (hunt || !playerTransform) return;  // the leap is the body's from here on
  if (alive)
    Follow();
  else
    CheckPlayerInRange();
}

void ForestDogController::CheckPlayerInRange() {
  if (Dx() < kWake) alive = true;
}

void ForestDogController::Follow() {
  // A character who backs off to 3 units or more pauses the creep, but alive stays set.
  if (Dx() >= kWake) return;
  const wl::Vec2 p = transform().position();
  transform().SetPosition({p.x + kCreepSpeed * engine().time().fixedDeltaTime, p.y});
  // With the dog at x 10, a character at 12.5 gives -2.5, below -2, and sets off the leap. Setting
  // hunt makes this happen only once.
  if (Dx() < kLeap) {
    hunt = true;
    Hunt();
  }
}

void ForestDogController::Hunt() {
  auto* body = gameObject().GetComponent<wl::Body>();
  if (body) {
    // The body must be simulated before the push below, as physics carries the whole leap.
    if (!body->simulated()) body->SetSimulated(true);
  }
  if (auto* animator = gameObject().GetComponent<wl::Animator>()) animator->SetEnabled(true);
  if (body) body->AddForce({random().Range(kPushMin, kPushMax), kPushUp});
  if (dogSound) dogSound->Play();
  StartSequence().Wait(kForegroundAfter).Then([this] {
    if (auto* sprite = gameObject().GetComponent<wl::SpriteRenderer>()) {
      sprite->sortingLayer = "Foreground";
      sprite->sortingOrder = 1;
    }
  });
}

void ForestDogController::OnTriggerEnter(wl::Collider& other) {
  if (!airborne::IsTagged(other, "Player") || !player) return;
  // Taken from the character at the moment of the bite, not kept.
  if (auto* pc = player->GetComponent<PlayerController>()) pc->Dead("ForestDog");
}

void ForestDogController::OnBecameInvisible() {
  // A dog that is still waiting or creeping may go out of view and come back, so only a leaping
  // one is destroyed.
  if (hunt) engine().Destroy(gameObject());
}

void ForestDogController::Describe(wl::Fields& f) { f.Ref("dogSound", dogSound); }
