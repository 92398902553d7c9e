/*
 * Builds the achievement card list from the stored record, turns card clicks into rewards and
 * slides the frame in and out. Start has to come first, because it caches the transforms and the
 * resting position that the other methods use. The toggle handlers only set the two move flags;
 * FixedUpdate does the moving. Card state lives in the process-wide AchievementListRecorder:
 * CardClick changes and saves it, and FixedUpdate reads its newCardNumber to show or hide the
 * mark.
 */
#include "game/progress/AchievementsAndHighscoresController.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Platform.h"
#include "game/progress/AchievementListRecorder.h"
#include "game/progress/CharactorsActiveRecorder.h"
#include "game/progress/GemController.h"
#include "game/progress/Global.h"
#include "game/progress/StoredKeys.h"

namespace {
/// The UI's reference height; a camera of size s shows 2s world units over it.
constexpr float kReferenceHeight = 720;
}

void AchievementsAndHighscoresController::Start() {
  if (achievementsList) achievementsListTransform = &achievementsList->transform();
  if (achievementsPool) achievementsPoolTransform = &achievementsPool->transform();
  frameTransform = &transform();
  // Taken before any slide, since this is the place the frame returns to when onMoveOut is set.
  frameOriginalPosition = FramePosition();
  moveSpeed = 0.5f;
  onMoveIn = false;
  onMoveOut = false;
  InitAchievementList();
  if (achievementsScroller) achievementsScroller->SetActive(false);
  if (highscoresBoard) highscoresBoard->SetActive(false);
}

// The frame is a UI object: its place is its RectTransform's anchored position.
wl::Vec2 AchievementsAndHighscoresController::FramePosition() const {
  if (auto* rt = gameObject().GetComponent<wl::RectTransform>()) return rt->anchoredPosition;
  return transform().localPosition();
}

// Writes the same coordinate that FramePosition reads, so a slide step can read, move and write
// back without converting.
void AchievementsAndHighscoresController::SetFramePosition(wl::Vec2 p) {
  if (auto* rt = gameObject().GetComponent<wl::RectTransform>()) rt->anchoredPosition = p;
  else transform().SetLocalPosition(p);
}

float AchievementsAndHighscoresController::UiSpeed() const {
  // The first camera by depth is the main one on the start screen.
  const wl::Camera* main = nullptr;
  // Inactive cameras are skipped, and the strict comparison keeps the first camera found when
  // depths are equal.
  for (const wl::GameObject* o : engine().objects())
    if (const auto* c = o->GetComponent<wl::Camera>(); c && o->activeInHierarchy() && (!main || c->depth < main->depth))
      main = c;
  // With no active camera, or a size that is not positive, 5 is used, which also keeps the divisor
  // below above zero.
  const float size = main && main->orthographicSize > 0 ? main->orthographicSize : 5.f;
  // At size 5 the view is 10 world units high, so a moveSpeed of 0.5 gives 0.5 * 720 / 10 = 36
  // pixels per step.
  return moveSpeed * kReferenceHeight / (2 * size);
}

// Moves in a straight line by at most maxStep. From (0, 0) to (30, 40) with a step of 36 the
// distance is 50, so the first call gives (21.6, 28.8); the 14 left is within one step, so the
// second call lands exactly on the target.
void AchievementsAndHighscoresController::SlideTowards(wl::Vec2& at, wl::Vec2 to, float maxStep) {
  const wl::Vec2 d{to.x - at.x, to.y - at.y};
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len <= maxStep || len == 0) at = to;
  else at = {at.x + d.x / len * maxStep, at.y + d.y / len * maxStep};
}

void AchievementsAndHighscoresController::FixedUpdate() {
  // The flag stays set after arrival; later steps then find a distance of zero and write the same
  // position again.
  if (onMoveIn && frameTargetTransform) {
    wl::Vec2 at = FramePosition();
    const auto* rt = frameTargetTransform->GetComponent<wl::RectTransform>();
    SlideTowards(at, rt ? rt->anchoredPosition : frameTargetTransform->transform().localPosition(), UiSpeed());
    SetFramePosition(at);
  }
  if (onMoveOut) {
    wl::Vec2 at = FramePosition();
    SlideTowards(at, frameOriginalPosition, UiSpeed());
    SetFramePosition(at);
  }
  wl::Store& store = engine().Get<wl::Platform>().store();
  AchievementListRecorder& record = AchievementListRecorder::Process(store, [this](const std::string& m) { engine().Log(m); });
  if (!newAchievementMark) return;
  // Acts only when the mark and the count disagree, so the record is saved when the mark changes
  // and not on every fixed step.
  if (record.newCardNumber > 0 && !newAchievementMark->activeSelf()) {
    newAchievementMark->SetActive(true);
    SaveAchievementList();
  } else if (record.newCardNumber == 0 && newAchievementMark->activeSelf()) {
    newAchievementMark->SetActive(false);
    SaveAchievementList();
  }
}

// Makes the stored record the process-wide one, then moves its cards from the pool to the list.
// When Load gives nothing, the initial record is used and stored at once. A repeated call moves
// only cards still in the pool.
void AchievementsAndHighscoresController::InitAchievementList() {
  wl::Store& store = engine().Get<wl::Platform>().store();
  auto loaded = AchievementListRecorder::Load(store, [this](const std::string& m) { engine().Log(m); });
  if (!loaded) {
    loaded = AchievementListRecorder::Initial();
    store.SetString(StoredKeys::AchievementListRecorder, loaded->ToJson());
  }
  // Done before the scene check below, so the record is in place even when the pool or the list is
  // absent.
  AchievementListRecorder::SetProcess(*loaded);
  activeCardNumber = static_cast<int32_t>(loaded->cardsName.size());
  if (!achievementsPool || !achievementsList) return;
  for (int32_t i = 0; i < activeCardNumber; ++i) {
    for (wl::Transform* child : achievementsPoolTransform->children()) {
      if (child->gameObject().name() != loaded->cardsName[static_cast<size_t>(i)]) continue;
      if (auto* b = child->gameObject().GetComponent<wl::Button>()) b->interactable = loaded->cardsClickable[static_cast<size_t>(i)];
      child->SetParent(achievementsListTransform, true);
      // Appending each card in turn gives the list the record's order, which CardClick relies on
      // when it uses a record index as a child index.
      child->SetAsLastSibling();
      // The move has just changed the pool's children, so the walk over them ends here.
      break;
    }
  }
}

void AchievementsAndHighscoresController::SaveAchievementList() {
  wl::Store& store = engine().Get<wl::Platform>().store();
  store.SetString(StoredKeys::AchievementListRecorder,
                  AchievementListRecorder::Process(store, [this](const std::string& m) { engine().Log(m); }).ToJson());
}

// Slides the frame in when this tab is on and out when both tabs are off. When only the other tab
// is on, the flags are left alone, so switching tabs does not start a slide out.
void AchievementsAndHighscoresController::OnAchievementToggleClick() {
  if (achievementsToggle && achievementsToggle->isOn) {
    onMoveIn = true;
    onMoveOut = false;
  } else if (highscoresToggle && highscoresToggle->isOn) {
  } else {
    onMoveIn = false;
    onMoveOut = true;
  }
}

void AchievementsAndHighscoresController::OnHighscoresToggleClick() {
  if (highscoresToggle && highscoresToggle->isOn) {
    onMoveIn = true;
    onMoveOut = false;
  } else if (achievementsToggle && achievementsToggle->isOn) {
  } else {
    onMoveIn = false;
    onMoveOut = true;
  }
}

// Shared path of the card clicks; a null character means the card unlocks none. The card is looked
// up before anything is granted, so a name missing from the record has no effect.
void AchievementsAndHighscoresController::CardClick(const char* card, const char* character) {
  wl::Store& store = engine().Get<wl::Platform>().store();
  const wl::LogSink log = [this](const std::string& m) { engine().Log(m); };
  AchievementListRecorder& record = AchievementListRecorder::Process(store, log);
  size_t index = 0;
  while (index < record.cardsName.size() && record.cardsName[index] != card) ++index;
  if (index == record.cardsName.size()) return;
  if (character) CharactorsActiveRecorder::Process(store, log).EnableCharactor(character, store);
  // The record index doubles as the child index, so the list must hold its cards in record order
  // with nothing in between.
  if (achievementsListTransform && static_cast<int>(index) < achievementsListTransform->childCount())
    if (auto* b = achievementsListTransform->GetChild(static_cast<int>(index))->gameObject().GetComponent<wl::Button>())
      b->interactable = false;
  record.cardsClickable[index] = false;
  // The string_view makes this a comparison of text; two plain char pointers would be compared by
  // address.
  if (std::string_view(card) == "TenGemsPerDayCard") GemController::Add10Gem(engine());
  if (particles) {
    // Switching the object off first gives an effect that is still active a fresh activation.
    if (particles->activeSelf()) particles->SetActive(false);
    particles->SetActive(true);
  }
  if (Global::AchievementSound) Global::AchievementSound->Play();
  // With two new cards, the first click leaves 1 and the mark stays; the second leaves 0 and the
  // next FixedUpdate hides it.
  --record.newCardNumber;
  // Saved last, so the cleared clickable flag and the lowered count are stored together.
  store.SetString(StoredKeys::AchievementListRecorder, record.ToJson());
}

void AchievementsAndHighscoresController::OnNoAchievementCardClick() { CardClick("NoAchievementCard", nullptr); }
void AchievementsAndHighscoresController::OnFakeNewManCardClick() { CardClick("FakeNewManCard", nullptr); }
void AchievementsAndHighscoresController::OnApeManCardClick() { CardClick("ApeManCard", "ApeMan"); }
void AchievementsAndHighscoresController::OnYellowHatBoyCardClick() { CardClick("YellowHatBoyCard", "YellowHatBoy"); }
void AchievementsAndHighscoresController::OnWhiteNurseCardClick() { CardClick("WhiteNurseCard", "WhiteNurse"); }
void AchievementsAndHighscoresController::OnColoredEggCardClick() { CardClick("ColoredEggCard", "ColoredEgg"); }
void AchievementsAndHighscoresController::OnTenGemsPerDayCardClick() { CardClick("TenGemsPerDayCard", nullptr); }

// Removes stored values only; the process-wide records and GemController::Number keep what they
// hold in memory.
void AchievementsAndHighscoresController::ResetAchievements() {
  wl::Store& store = engine().Get<wl::Platform>().store();
  for (const char* key : {StoredKeys::AchievementListRecorder, StoredKeys::ChoosenPlayer, StoredKeys::CharactorsActive,
                          StoredKeys::GemNumber})
    store.DeleteKey(key);
}

// The cached transforms are not listed because Start derives them from these objects.
void AchievementsAndHighscoresController::Describe(wl::Fields& f) {
  f.Object("frameTargetTransform", frameTargetTransform);
  f.Ref("achievementsToggle", achievementsToggle);
  f.Object("achievementsScroller", achievementsScroller);
  f.Ref("highscoresToggle", highscoresToggle);
  f.Object("highscoresBoard", highscoresBoard);
  f.Object("achievementsList", achievementsList);
  f.Object("achievementsPool", achievementsPool);
  f.Object("newAchievementMark", newAchievementMark);
  f.Object("particles", particles);
}

const wl::MethodTable& AchievementsAndHighscoresController::methods() const {
  using C = AchievementsAndHighscoresController;
  static const auto table = wl::MethodTable::Of<C>({
      {"InitAchievementList", &C::InitAchievementList},
      {"SaveAchievementList", &C::SaveAchievementList},
      {"OnAchievementToggleClick", &C::OnAchievementToggleClick},
      {"OnHighscoresToggleClick", &C::OnHighscoresToggleClick},
      {"OnNoAchievementCardClick", &C::OnNoAchievementCardClick},
      {"OnFakeNewManCardClick", &C::OnFakeNewManCardClick},
      {"OnApeManCardClick", &C::OnApeManCardClick},
      {"OnYellowHatBoyCardClick", &C::OnYellowHatBoyCardClick},
      {"OnWhiteNurseCardClick", &C::OnWhiteNurseCardClick},
      {"OnColoredEggCardClick", &C::OnColoredEggCardClick},
      {"OnTenGemsPerDayCardClick", &C::OnTenGemsPerDayCardClick},
      {"ResetAchievements", &C::ResetAchievements},
  });
  return table;
}
