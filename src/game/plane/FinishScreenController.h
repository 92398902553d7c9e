#pragma once
// The score screen of the happy ending. Its text is composed when the panel
// is first shown, so it carries the score of that moment.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/UI.h"

class PlayerController;

class FinishScreenController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  wl::Handle<wl::Text> finishScoreText;  ///< scene
  wl::Handle<wl::CanvasGroup> canvasGroup;

  /// "您的最终得分是：<color=#e75952>57</color> 分" for a score of 57.
  static std::string ScoreText(int32_t score);

  /// Back to the start screen, once the panel has faded fully in.
  void BackToStartScreen();

  void Start() override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;
};
