#include "app/autoplay/PlayWatcher.h"

#include <algorithm>

#include "game/channel/AnalyticsController.h"
#include "game/plane/FinishScreenController.h"
#include "game/player/PlayerApeManController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerColoredEggController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWhiteNurseController.h"
#include "game/player/PlayerYellowHatBoyController.h"

namespace wl::app {

PlayerController* PlayWatcher::FindCharacter(Engine& e) {
  GameObject* o = e.FindWithTag("Player");
  return o ? o->GetComponent<PlayerController>() : nullptr;
}

std::string PlayWatcher::CharacterName(Engine& e, const PlayerController& c) {
  // The chooser's children are the five characters in the order of their
  // stored names; outside a chooser the controller's class tells them apart.
  const GameObject& o = c.gameObject();
  if (const GameObject* parent = o.parent(); parent && parent->GetComponent<PlayerChooser>()) {
    const int i = o.transform().GetSiblingIndex();
    if (i >= 0 && i < 5) return PlayerChooser::kPlayerNames[i];
  }
  if (dynamic_cast<const PlayerApeManController*>(&c)) return "ApeMan";
  if (dynamic_cast<const PlayerYellowHatBoyController*>(&c)) return "YellowHatBoy";
  if (dynamic_cast<const PlayerWhiteNurseController*>(&c)) return "WhiteNurse";
  if (dynamic_cast<const PlayerColoredEggController*>(&c)) return "ColoredEgg";
  return "GreenHatBoy";
}

namespace {
std::optional<std::string> TextOf(const FinishScreenController* f) {
  // The panel composes its line before its first step; until then it reads as authored.
  if (!f || !f->started() || !f->finishScoreText || !f->finishScoreText->gameObject().activeInHierarchy())
    return std::nullopt;
  return f->finishScoreText->text;
}
}  // namespace

std::optional<std::string> PlayWatcher::ShownFinishText(Engine& e) {
  return TextOf(e.FindObjectOfType<FinishScreenController>());
}

void PlayWatcher::CollectPanels() {
  const std::vector<GameObject*>& objs = engine().objects();
  const bool same = seenObjects_ == objs.size() && lastSeenObject_ && !objs.empty() && lastSeenObject_.get() == objs.back();
  if (same) return;
  // Objects join the list at its end, so while the last one seen lives only
  // the ones after it are new; otherwise everything is looked at again.
  size_t from = 0;
  if (GameObject* last = lastSeenObject_.get()) {
    for (size_t i = objs.size(); i-- > 0;)
      if (objs[i] == last) { from = i + 1; break; }
  }
  if (from == 0) panels_.clear();
  for (size_t i = from; i < objs.size(); ++i)
    if (auto* f = objs[i]->GetComponent<FinishScreenController>()) panels_.emplace_back(f);
  seenObjects_ = objs.size();
  lastSeenObject_.Reset(objs.empty() ? nullptr : objs.back());
}

std::optional<std::string> PlayWatcher::FinishTextShownNow() {
  CollectPanels();
  // The first active one in creation order, as a lookup over all objects finds it.
  for (const Handle<FinishScreenController>& h : panels_) {
    const FinishScreenController* f = h.get();
    if (f && !f->gameObject().destroyRequested() && f->gameObject().activeInHierarchy()) return TextOf(f);
  }
  return std::nullopt;
}

void PlayWatcher::SceneUnloading() {
  character_.Reset();
  wasDead_ = false;
  panels_.clear();
  seenObjects_ = 0;
  lastSeenObject_.Reset();
}

void PlayWatcher::Look() {
  if (!character_ || !character_->gameObject().activeInHierarchy()) {
    character_.Reset(FindCharacter(engine()));
    wasDead_ = false;
    deadTimes_ = AnalyticsController::DeadTimes;
  }
  if (character_) {
    const bool dead = character_->onDeadState;
    // The game's own count of deaths also sees a character reborn into harm
    // and killed again before this look: dead then and dead now, with a
    // rebirth between.
    if (AnalyticsController::DeadTimes < deadTimes_) deadTimes_ = AnalyticsController::DeadTimes;
    int fresh = AnalyticsController::DeadTimes - deadTimes_;
    deadTimes_ = AnalyticsController::DeadTimes;
    if (dead && !wasDead_ && fresh == 0) fresh = 1;
    if (fresh > 0) {
      deaths_ += fresh;
      deathCauses_[character_->lastKiller.empty() ? "Unknown" : character_->lastKiller] += fresh;
    }
    rebirths_ += std::max(0, fresh + (wasDead_ ? 1 : 0) - (dead ? 1 : 0));
    wasDead_ = dead;
  }
  if (!finishText_) finishText_ = FinishTextShownNow();
}

}  // namespace wl::app
