/*
 * Runs the settings window: volumes, the sound switch and key rebinding, with PlayerSettings doing
 * the checking and storing. The handlers that change a setting then call Refresh, which redraws
 * the window from the current state. Rebinding spans several frames: StartRebind notes the action
 * in waiting_ and asks the input to capture a key, Update polls for it, and StopWaiting calls it
 * off. An empty waiting_ means that no rebinding is under way.
 */
#include "game/menus/SettingsCanvasController.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Input.h"
#include "game/menus/MainCanvasController.h"
#include "game/menus/PlayerSettings.h"
#include "game/progress/Global.h"

namespace {

constexpr const char* kPressAKey = "请按下新的按键";

std::string Percent(int v) { return std::to_string(v) + "%"; }

}  // namespace

void SettingsCanvasController::Awake() {
  // The start screen is the first scene: what was kept reaches the sound and
  // the keys before anything plays.
  PlayerSettings::ApplyStored(engine());
  Refresh();
}

// Ends a pending capture with the component, since Update would no longer be there to collect the
// key.
void SettingsCanvasController::OnDisable() { StopWaiting(); }

void SettingsCanvasController::Update(float) {
  if (waiting_.empty()) return;
  auto& input = engine().Get<wl::Input>();
  const std::string key = input.TakeCapturedKey();
  if (key.empty()) {
    if (!input.capturing()) StopWaiting();  // the capture was called off elsewhere
    return;
  }
  // The action is copied and waiting_ cleared before Refresh, so the row shows its keys again and
  // not the waiting mark.
  const std::string action = waiting_;
  waiting_.clear();
  const std::string refusal = PlayerSettings::RefusalFor(engine(), action, key);
  if (refusal.empty()) PlayerSettings::Rebind(engine(), action, key);
  Refresh();
  // Has to follow Refresh, which empties the hint once nothing is awaited and would wipe the
  // refusal. An accepted key leaves the hint blank, as refusal is then empty.
  if (hintText) hintText->SetText(refusal);
}

void SettingsCanvasController::Refresh() {
  auto& e = engine();
  if (soundButton)
    if (auto* image = soundButton->gameObject().GetComponent<wl::Image>())
      image->SetSprite(Global::SoundEnabled ? soundOpenedImage : soundClosedImage);
  if (musicText) musicText->SetText(Percent(PlayerSettings::MusicVolume(e)));
  if (effectsText) effectsText->SetText(Percent(PlayerSettings::EffectsVolume(e)));
  // The names must match the actions PlayerSettings knows, because KeysOf looks the keys up by
  // them. The handles are held by address and tested in the loop, so a text that is not set is
  // skipped.
  const std::pair<const char*, wl::Handle<wl::Text>*> rows[] = {
      {"left", &leftKeyText}, {"right", &rightKeyText}, {"jump", &jumpKeyText},
      {"blow", &blowKeyText}, {"pause", &pauseKeyText}};
  for (const auto& [action, text] : rows) {
    if (!*text) continue;
    if (waiting_ == action) {
      (*text)->SetText("…");
      continue;
    }
    std::string s;
    for (const std::string& k : PlayerSettings::KeysOf(e, action)) {
      // The separator goes before every name but the first, so an action with two built-in keys
      // reads as one line with a slash between them.
      if (!s.empty()) s += " / ";
      s += wl::KeyBinding::DisplayName(k);
    }
    (*text)->SetText(s);
  }
  if (hintText) hintText->SetText(waiting_.empty() ? "" : kPressAKey);
}

void SettingsCanvasController::OnSettingsButtonClick() {
  if (window) window->SetActive(true);
  Refresh();
}

void SettingsCanvasController::OnSettingsBackButtonClick() {
  // Comes before the window is hidden, so that a key pressed after leaving is not taken for a
  // rebinding.
  StopWaiting();
  if (window) window->SetActive(false);
  // The sound switch may have been flipped in this window, and the menu's OnEnable does not redraw
  // its button, so it is told to here.
  if (mainCanvas)
    if (auto* menu = mainCanvas->GetComponent<MainCanvasController>()) menu->CheckSound();
}

void SettingsCanvasController::OnSoundButtonClick() {
  // The same switch as the main menu's, and like it held for this run only.
  auto& audio = engine().Get<wl::Audio>();
  Global::SoundEnabled = !Global::SoundEnabled;
  // Pausing is the inverse of the flag just flipped: when it goes from true to false, the sound is
  // paused.
  audio.SetPause(!Global::SoundEnabled);
  Refresh();
}

void SettingsCanvasController::OnMusicDownClick() {
  // Starts from the stored value, so each click moves one step, such as 80 to 70. At 0 the setter
  // receives -10 and clamps it back to 0.
  PlayerSettings::SetMusicVolume(engine(), PlayerSettings::MusicVolume(engine()) - PlayerSettings::kStep);
  Refresh();
}

void SettingsCanvasController::OnMusicUpClick() {
  PlayerSettings::SetMusicVolume(engine(), PlayerSettings::MusicVolume(engine()) + PlayerSettings::kStep);
  Refresh();
}

void SettingsCanvasController::OnEffectsDownClick() {
  PlayerSettings::SetEffectsVolume(engine(), PlayerSettings::EffectsVolume(engine()) - PlayerSettings::kStep);
  Refresh();
}

void SettingsCanvasController::OnEffectsUpClick() {
  PlayerSettings::SetEffectsVolume(engine(), PlayerSettings::EffectsVolume(engine()) + PlayerSettings::kStep);
  Refresh();
}

void SettingsCanvasController::StartRebind(std::string_view action) {
  // Choosing another row during a wait simply replaces the action; Refresh then puts the former
  // row's keys back and marks the new one.
  waiting_ = std::string(action);
  engine().Get<wl::Input>().CaptureNextKey();
  Refresh();
}

void SettingsCanvasController::StopWaiting() {
  // Leaving early also skips Refresh, so a refusal on display is not erased when nothing was
  // awaited.
  if (waiting_.empty()) return;
  // Cleared before Refresh, which would otherwise draw the waiting mark and the prompt again.
  waiting_.clear();
  if (wl::Input* input = engine().TryGet<wl::Input>()) input->CancelCapture();
  Refresh();
}

void SettingsCanvasController::OnRebindLeftClick() { StartRebind("left"); }
void SettingsCanvasController::OnRebindRightClick() { StartRebind("right"); }
void SettingsCanvasController::OnRebindJumpClick() { StartRebind("jump"); }
void SettingsCanvasController::OnRebindBlowClick() { StartRebind("blow"); }
void SettingsCanvasController::OnRebindPauseClick() { StartRebind("pause"); }

void SettingsCanvasController::OnResetKeysClick() {
  // An open wait ends first, so no captured key can be bound after the reset.
  StopWaiting();
  PlayerSettings::ResetKeys(engine());
  Refresh();
}

void SettingsCanvasController::Describe(wl::Fields& f) {
  f.Object("window", window);
  f.String("soundOpenedImage", soundOpenedImage);
  f.String("soundClosedImage", soundClosedImage);
  f.Ref("soundButton", soundButton);
  f.Ref("musicText", musicText);
  f.Ref("effectsText", effectsText);
  f.Ref("leftKeyText", leftKeyText);
  f.Ref("rightKeyText", rightKeyText);
  f.Ref("jumpKeyText", jumpKeyText);
  f.Ref("blowKeyText", blowKeyText);
  f.Ref("pauseKeyText", pauseKeyText);
  f.Ref("hintText", hintText);
  f.Object("mainCanvas", mainCanvas);
}

const wl::MethodTable& SettingsCanvasController::methods() const {
  using C = SettingsCanvasController;
  // Refresh is listed beside the click handlers, so it can be reached by name as well.
  static const auto table = wl::MethodTable::Of<C>({
      {"OnSettingsButtonClick", &C::OnSettingsButtonClick},
      {"OnSettingsBackButtonClick", &C::OnSettingsBackButtonClick},
      {"OnSoundButtonClick", &C::OnSoundButtonClick},
      {"OnMusicDownClick", &C::OnMusicDownClick},
      {"OnMusicUpClick", &C::OnMusicUpClick},
      {"OnEffectsDownClick", &C::OnEffectsDownClick},
      {"OnEffectsUpClick", &C::OnEffectsUpClick},
      {"OnRebindLeftClick", &C::OnRebindLeftClick},
      {"OnRebindRightClick", &C::OnRebindRightClick},
      {"OnRebindJumpClick", &C::OnRebindJumpClick},
      {"OnRebindBlowClick", &C::OnRebindBlowClick},
      {"OnRebindPauseClick", &C::OnRebindPauseClick},
      {"OnResetKeysClick", &C::OnResetKeysClick},
      {"Refresh", &C::Refresh},
  });
  return table;
}
