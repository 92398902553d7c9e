/*
 * Polls a running game for what happens to its player character. Each Look compares the
 * character's dead flag with the one seen before, counts the changes as deaths and rebirths, and
 * keeps the first finish text that shows. SceneUnloading forgets the character but leaves the
 * counts and the text.
 */
#include "content/autoplay/PlayWatcher.h"

#include "game/plane/FinishScreenController.h"
#include "game/player/PlayerApeManController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerColoredEggController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWhiteNurseController.h"
#include "game/player/PlayerYellowHatBoyController.h"

namespace wl::content {

PlayerController* PlayWatcher::FindCharacter(Engine& e) {
  GameObject* o = e.FindWithTag("Player");
  return o ? o->GetComponent<PlayerController>() : nullptr;
}

std::string PlayWatcher::CharacterName(Engine& e, const PlayerController& c) {
  // The chooser's children are the five characters in the order of their
  // stored names; outside a chooser the controller's class tells them apart.
  const GameObject& o = c.gameObject();
  if (const GameObject* parent = o.parent(); parent && parent->GetComponent<PlayerChooser>()) {
    // The bound keeps the index inside the five names; a child beyond them is told by its class,
    // like a character outside a chooser.
    const int i = o.transform().GetSiblingIndex();
    if (i >= 0 && i < 5) return PlayerChooser::kPlayerNames[i];
  }
  if (dynamic_cast<const PlayerApeManController*>(&c)) return "ApeMan";
  if (dynamic_cast<const PlayerYellowHatBoyController*>(&c)) return "YellowHatBoy";
  if (dynamic_cast<const PlayerWhiteNurseController*>(&c)) return "WhiteNurse";
  if (dynamic_cast<const PlayerColoredEggController*>(&c)) return "ColoredEgg";
  return "GreenHatBoy";
}

std::optional<std::string> PlayWatcher::ShownFinishText(Engine& e) {
  const FinishScreenController* f = e.FindObjectOfType<FinishScreenController>();
  // The panel composes its line before its first step; until then it reads as authored.
  if (!f || !f->started() || !f->finishScoreText || !f->finishScoreText->gameObject().activeInHierarchy())
    return std::nullopt;
  return f->finishScoreText->text;
}

void PlayWatcher::SceneUnloading() {
  character_.Reset();
  wasDead_ = false;
}

void PlayWatcher::Look() {
  if (!character_ || !character_->gameObject().activeInHierarchy()) {
    character_.Reset(FindCharacter(engine()));
    // A newly found character is taken to have been alive, so the previous one's death can't count
    // as this one's rebirth.
    wasDead_ = false;
  }
  if (character_) {
    const bool dead = character_->onDeadState;
    // Only changes count: flags of false, true, true, false over four looks add one death and one
    // rebirth.
    if (dead && !wasDead_) ++deaths_;
    if (!dead && wasDead_) ++rebirths_;
    wasDead_ = dead;
  }
  if (!finishText_) finishText_ = ShownFinishText(engine());
}

}  // namespace wl::content
