#pragma once
// A spider's web hanging in the air. A plane that flies into it sticks there,
// held still at the web's centre, and the character dies with it; the rebirth
// takes the plane out again, and the web lets it through until a puff has
// touched it (see PlaneController::freedFrom).
#include "engine/Component.h"
#include "engine/Handle.h"

class PlaneController;
class PlayerController;

class WebController : public wl::Component {
 public:
  wl::Handle<PlayerController> playerController;
  wl::Handle<PlaneController> planeController;  ///< scene

  void Start() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
};
