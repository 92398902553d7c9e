#pragma once
// The start screen's achievements frame: the card list built from the pool in
// the record's order, the card clicks and their rewards, the new-card mark,
// and the frame that slides in while either of its two tabs is on.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/UI.h"

class AchievementsAndHighscoresController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> frameTargetTransform;  ///< scene: where the frame slides to
  wl::Transform* frameTransform = nullptr;
  wl::Vec2 frameOriginalPosition;
  wl::Handle<wl::Toggle> achievementsToggle;  ///< scene
  wl::Handle<wl::GameObject> achievementsScroller;  ///< scene
  wl::Handle<wl::Toggle> highscoresToggle;    ///< scene
  wl::Handle<wl::GameObject> highscoresBoard;  ///< scene
  int32_t activeCardNumber = 0;
  wl::Handle<wl::GameObject> achievementsList;  ///< scene
  wl::Transform* achievementsListTransform = nullptr;
  wl::Handle<wl::GameObject> achievementsPool;  ///< scene
  wl::Transform* achievementsPoolTransform = nullptr;
  wl::Handle<wl::GameObject> newAchievementMark;  ///< scene
  wl::Handle<wl::GameObject> particles;           ///< scene
  /// World units per fixed step; the frame is UI, so the slide converts it
  /// to reference pixels at the main camera's scale (see UiSpeed).
  float moveSpeed = 0.5f;
  bool onMoveIn = false;
  bool onMoveOut = false;

  void InitAchievementList();
  void SaveAchievementList();
  void OnAchievementToggleClick();
  void OnHighscoresToggleClick();
  void OnNoAchievementCardClick();
  void OnFakeNewManCardClick();
  void OnApeManCardClick();
  void OnYellowHatBoyCardClick();
  void OnWhiteNurseCardClick();
  void OnColoredEggCardClick();
  void OnTenGemsPerDayCardClick();
  /// A debug control's: deletes the stored cards, choice, characters and gems.
  void ResetAchievements();

  /// moveSpeed in the UI's reference pixels per fixed step.
  float UiSpeed() const;

  void Start() override;
  void FixedUpdate() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 private:
  void CardClick(const char* card, const char* character);
  wl::Vec2 FramePosition() const;
  void SetFramePosition(wl::Vec2 p);
  static void SlideTowards(wl::Vec2& at, wl::Vec2 to, float maxStep);
};
