/*
 * Collects the game's figures for the exit report and starts the built-in player. Values come from
 * the play watcher and the character where they exist; without them the report falls back to
 * process-wide counters, zero, false or null, so every field is present either way.
 */
#include "content/Report.h"

#include <string>
#include <nlohmann/json.hpp>

#include "content/autoplay/Autoplayer.h"
#include "content/autoplay/PlayWatcher.h"
#include "game/channel/AnalyticsController.h"
#include "game/player/PlayerController.h"
#include "game/progress/GemController.h"

namespace wl::content {

void FillReport(Engine& e, nlohmann::ordered_json& report) {
  PlayWatcher* watcher = e.TryGet<PlayWatcher>();
  PlayerController* c = PlayWatcher::FindCharacter(e);
  if (c) {
    // The distance as the level shows it: the last number written into "路程：".
    int distance = 0;
    // An empty text leaves the distance at 0, because std::stoi would throw on it.
    if (!c->distanceValueString.empty()) distance = std::stoi(c->distanceValueString);
    report["distance"] = distance;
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
  // A text the watcher holds goes first; ShownFinishText is asked only when it has none.
  if (!finish) finish = PlayWatcher::ShownFinishText(e);
  if (finish) report["finishText"] = *finish;
  else report["finishText"] = nullptr;
}

void StartAutoplay(Engine& e) {
  e.Get<PlayWatcher>();
  e.Get<Autoplayer>();
}

const char* DefaultScene(const Engine& e) { return e.HasScene("StartScreen") ? "StartScreen" : "Demo"; }

}  // namespace wl::content
