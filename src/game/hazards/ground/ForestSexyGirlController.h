#pragma once
// The forest girl: at each kiss she sends four hearts at once, in fixed
// directions (left, right and the two upward diagonals), wherever the
// character is.
#include "game/hazards/ground/SexyGirlController.h"

class ForestSexyGirlController : public SexyGirlController {
 public:
  wl::Handle<wl::GameObject> kissHeart2;  ///< scene
  wl::Handle<wl::Body> kissHeartBody2;
  wl::Handle<wl::GameObject> kissHeartTransform2;
  wl::Handle<wl::GameObject> kissHeart3;  ///< scene
  wl::Handle<wl::Body> kissHeartBody3;
  wl::Handle<wl::GameObject> kissHeartTransform3;
  wl::Handle<wl::GameObject> kissHeart4;  ///< scene
  wl::Handle<wl::Body> kissHeartBody4;
  wl::Handle<wl::GameObject> kissHeartTransform4;

  /// 2 / sqrt(2), as the hearts have always been thrown: speed 2 within rounding.
  static constexpr float kDiagonal = 1.4142f;

  void Kiss() override;

  void Start() override;
  void Describe(wl::Fields& f) override;
};
