#include "app/Report.h"

#include <nlohmann/json.hpp>

#include "app/autoplay/PlayWatcher.h"
#include "game/channel/AnalyticsController.h"
#include "game/player/PlayerController.h"
#include "game/progress/GemController.h"

namespace wl::app {

void FillReport(Engine& e, nlohmann::ordered_json& report) {
  PlayWatcher* watcher = e.TryGet<PlayWatcher>();
  PlayerController* c = PlayWatcher::FindCharacter(e);
  if (c) {
    report["distance"] = c->shownDistance();
    report["score"] = c->scoreNumber;
  } else {
    report["distance"] = nullptr;
    report["score"] = nullptr;
  }
  report["deaths"] = watcher ? watcher->deaths() : AnalyticsController::DeadTimes;
  report["rebirths"] = watcher ? watcher->rebirths() : 0;
  report["gems"] = GemController::Number;
  report["finished"] = c ? c->onFinishLine : false;
  if (c) report["character"] = PlayWatcher::CharacterName(e, *c);
  else report["character"] = nullptr;
  std::optional<std::string> finish = watcher ? watcher->finishText() : std::nullopt;
  if (!finish) finish = PlayWatcher::ShownFinishText(e);
  if (finish) report["finishText"] = *finish;
  else report["finishText"] = nullptr;
}

}  // namespace wl::app
