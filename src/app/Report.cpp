/*
 * Gathers the game's state at exit from the watcher, the character in the scene and the stored
 * settings, and adds it to a report that WriteReport has begun. The JSON type keeps insertion
 * order, so the order of the statements is the order of the keys. A source that is absent gives
 * null, zero, false or an empty object, and only tutorLine is left out altogether.
 */
#include "app/Report.h"

#include <nlohmann/json.hpp>

#include "app/autoplay/PlayWatcher.h"
#include "game/channel/AnalyticsController.h"
#include "game/player/PlayerController.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/CharactorsActiveRecorder.h"
#include "game/progress/GemController.h"
#include "game/progress/StoredKeys.h"
#include "game/tutorial/TutorWordsController.h"

namespace wl::app {

void FillReport(Engine& e, nlohmann::ordered_json& report) {
  PlayWatcher* watcher = e.TryGet<PlayWatcher>();
  PlayerController* c = PlayWatcher::FindCharacter(e);
  // Null rather than 0, so that a run without a character differs from one that went no distance.
  if (c) {
    report["distance"] = c->shownDistance();
    report["score"] = c->scoreNumber;
  } else {
    report["distance"] = nullptr;
    report["score"] = nullptr;
  }
  // Deaths have a second count to fall back on without a watcher; rebirths have none and read 0.
  report["deaths"] = watcher ? watcher->deaths() : AnalyticsController::DeadTimes;
  report["rebirths"] = watcher ? watcher->rebirths() : 0;
  // Made an object at once: a default JSON value would be written as null when there were no
  // deaths.
  nlohmann::ordered_json causes = nlohmann::ordered_json::object();
  if (watcher)
    for (const auto& [kind, n] : watcher->deathCauses()) causes[kind] = n;
  report["deathCauses"] = causes;
  report["gems"] = GemController::Number;
  report["finished"] = c ? c->onFinishLine : false;
  if (c) report["character"] = PlayWatcher::CharacterName(e, *c);
  else report["character"] = nullptr;
  // The watcher's own text comes first; the scene is asked only when it has none.
  std::optional<std::string> finish = watcher ? watcher->finishText() : std::nullopt;
  if (!finish) finish = PlayWatcher::ShownFinishText(e);
  if (finish) report["finishText"] = *finish;
  else report["finishText"] = nullptr;

  // The tutorial's line, and the card and character records as stored: every
  // change to them is stored at once, so the stored text is the record in
  // memory too, and reading it here stores nothing.
  if (auto* words = e.FindObjectOfType<TutorWordsController>()) report["tutorLine"] = words->wordsNumber;
  Store& store = e.Get<Platform>().store();
  if (auto cards = AchievementListRecorder::FromJson(store.GetString(StoredKeys::AchievementListRecorder)))
    report["cards"] = cards->cardsName;
  else report["cards"] = nullptr;
  if (auto unlocked = CharactorsActiveRecorder::FromJson(store.GetString(StoredKeys::CharactorsActive)))
    report["unlocked"] = unlocked->charactorsName;
  else report["unlocked"] = nullptr;
}

}  // namespace wl::app
