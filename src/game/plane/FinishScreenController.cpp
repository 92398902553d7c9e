/*
 * Writes the score into the panel once, in Start(), and lets its button leave for the start screen
 * only when the canvas group found there is fully opaque.
 */
#include "game/plane/FinishScreenController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

std::string FinishScreenController::ScoreText(int32_t score) {
  return "您的最终得分是：<color=#e75952>" + std::to_string(score) + "</color> 分";
}

void FinishScreenController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  // Without a PlayerController the text shows 0; later changes of the score do not reach it.
  if (finishScoreText) finishScoreText->SetText(ScoreText(playerController ? playerController->scoreNumber : 0));
  canvasGroup.Reset(gameObject().GetComponent<wl::CanvasGroup>());
}

// The comparison is exact: at an alpha of 0.999 the click is still ignored, and without a canvas
// group it does nothing.
void FinishScreenController::BackToStartScreen() {
  // A click during the fade-in would leave before the score could be read.
  if (canvasGroup && canvasGroup->alpha == 1.0f) engine().LoadScene("StartScreen");
}

void FinishScreenController::Describe(wl::Fields& f) { f.Ref("finishScoreText", finishScoreText); }

const wl::MethodTable& FinishScreenController::methods() const {
  static const auto table = wl::MethodTable::Of<FinishScreenController>({
      {"BackToStartScreen", &FinishScreenController::BackToStartScreen},
  });
  return table;
}
