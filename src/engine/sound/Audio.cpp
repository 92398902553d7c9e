/*
 * Plays sound clips for AudioSource components through a replaceable device. Playing a source only
 * sets its times and a scheduled flag; EndFrame later turns due sources into device voices,
 * loading clips on first use. Whether a source counts as playing is worked out from the engine's
 * unscaled clock, not asked of the device, so swapping devices leaves game timing alone. Sources
 * register themselves in a shared list, which volume changes, device swaps and teardown walk.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/AudioDevice.h"
#include "engine/Fields.h"
#include "engine/SoundRecipe.h"

namespace wl {

Audio::Audio(Engine& e) : Subsystem(e), device_(std::make_unique<NullAudioDevice>()) {}
Audio::~Audio() {
  if (opening_.valid()) opening_.wait();  // the device goes with the rest
  // Sources may outlive this object; with a null pointer their Stop, Release and isPlaying skip
  // the device.
  for (AudioSource* s : sources_) s->audio_ = nullptr;
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  for (AudioSource* s : sources_) s->voice_ = -1;  // voices belonged to the old device
  // Clip indices came from the old device too, so each clip is loaded again when next needed.
  clips_.clear();
  device_ = std::move(device);
  ApplyMute();
}

void Audio::OpenDeviceAside(std::function<std::unique_ptr<AudioDevice>()> open) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  SetDevice(open());
#else
  try {
    // The current device keeps serving calls until BeginFrame or WaitForDevice adopts the new one.
    opening_ = std::async(std::launch::async, open);
  } catch (const std::system_error&) {
    SetDevice(open());  // no thread to be had: in line, as without threads
  }
#endif
}

void Audio::WaitForDevice() {
  if (!opening_.valid()) return;
  opening_.wait();
  AdoptOpenedDevice();
}

void Audio::AdoptOpenedDevice() {
  // get() leaves the future invalid, so one opening is adopted only once. A null result keeps the
  // current device.
  std::unique_ptr<AudioDevice> opened = opening_.get();
  if (!opened) return;
  SetDevice(std::move(opened));
  // Sources still sounding start again from the beginning on the new device
  // (at most a few frames late); their clocks, and so the game, are untouched.
  const double t = now();
  for (AudioSource* s : sources_) {
    // Skips stopped sources, those still waiting for their own start, and one-shots whose time is
    // up. endAt_ is left as it was, so isPlaying answers the same as before the swap.
    if (!s->active_ || s->scheduled_ || !(s->loop || t < s->endAt_ - 1e-9)) continue;
    s->scheduled_ = true;
    anyScheduled_ = true;
    s->startAt_ = t;
  }
}

void Audio::BeginFrame(float) {
  // A zero wait only polls, so a slow opening never stalls a frame.
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) AdoptOpenedDevice();
}

void Audio::SetPause(bool paused) {
  paused_ = paused;
  ApplyMute();
}

void Audio::SetMuted(bool muted) {
  muted_ = muted;
  ApplyMute();
}

// The pause silences rather than holds the device, so clip time keeps running.
void Audio::ApplyMute() { device_->SetMuted(paused_ || muted_); }

void Audio::SetMusicVolume(float v) {
  musicVolume_ = std::clamp(v, 0.f, 1.f);
  ApplyVolumes();
}

void Audio::SetEffectsVolume(float v) {
  effectsVolume_ = std::clamp(v, 0.f, 1.f);
  ApplyVolumes();
}

bool Audio::IsMusic(const std::string& clip) { return clip.rfind("music_", 0) == 0; }

float Audio::VolumeOf(const AudioSource& s) const {
  return s.volume * (IsMusic(s.clip) ? musicVolume_ : effectsVolume_);
}

void Audio::ApplyVolumes() {
  // Sources without a voice get their volume when EndFrame starts them.
  for (AudioSource* s : sources_)
    if (s->voice_ >= 0) device_->SetVolume(VoiceId{s->voice_}, VolumeOf(*s));
}

double Audio::now() const { return engine().time().unscaledTime; }

int Audio::ClipFor(const std::string& name) {
  if (name.empty()) return -1;
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  int index = -1;
  const std::string rel = "sounds/" + name + ".json";
  try {
    const auto recipe = ParseSoundRecipe(engine().Get<Assets>().ReadJson(rel), rel);
    index = device_->Load(name, recipe).index;
  } catch (const std::exception& e) {
    engine().Log(std::string("sound \"") + name + "\" cannot be used: " + e.what());
  }
  // Failures are cached as -1 too, so a bad recipe is logged once and not read again until the
  // device changes.
  clips_[name] = index;
  return index;
}

double Audio::ClipLength(const std::string& name) {
  const int c = ClipFor(name);
  return c < 0 ? 0.0 : device_->ClipDuration(ClipId{c});
}

void Audio::Register(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void Audio::Unregister(AudioSource* s) { std::erase(sources_, s); }

void Audio::EndFrame(float dt) {
  device_->Advance(dt);
  // Most frames start nothing: the sources are looked at only while one waits.
  if (!anyScheduled_) return;
  // Cleared before the loop and raised again only if some source is not yet due.
  anyScheduled_ = false;
  const double t = now();
  bool waiting = false;
  for (AudioSource* s : sources_) {
    if (!s->scheduled_) continue;
    if (t + 1e-9 < s->startAt_) {
      waiting = true;
      continue;
    }
    s->scheduled_ = false;
    const int c = ClipFor(s->clip);
    if (c < 0) continue;
    // The voice is kept and reused, so replaying a source restarts it rather than layering a
    // second sound.
    if (s->voice_ < 0) s->voice_ = device_->CreateVoice().index;
    device_->SetVolume(VoiceId{s->voice_}, VolumeOf(*s));
    device_->Play(VoiceId{s->voice_}, ClipId{c}, s->loop);
  }
  if (waiting) anyScheduled_ = true;
}

void Audio::ComponentDestroyed(Component& c) {
  if (auto* s = dynamic_cast<AudioSource*>(&c)) {
    // Release resets voice_ to -1, so running it again from OnDestroy does nothing.
    s->Release();
    Unregister(s);
  }
}

// ---- AudioSource ---------------------------------------------------------------

void AudioSource::Describe(Fields& f) {
  f.String("clip", clip);
  f.Bool("loop", loop);
  f.Bool("playOnAwake", playOnAwake);
  f.Float("volume", volume);
}

void AudioSource::Awake() {
  audio_ = &engine().Get<Audio>();
  audio_->Register(this);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  Release();
  if (audio_) audio_->Unregister(this);
}

void AudioSource::Release() {
  if (audio_ && voice_ >= 0) audio_->device().DestroyVoice(VoiceId{voice_});
  voice_ = -1;
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
  // Allows playing before Awake has run; Register ignores duplicates, so a later Awake does no
  // harm.
  if (!audio_) Awake();
  if (voice_ >= 0) audio_->device().Stop(VoiceId{voice_});
  const double len = audio_->ClipLength(clip);
  startAt_ = audio_->now() + std::max(0.f, seconds);
  // At time 10 with a 0.5 s delay and a 2 s clip, this gives a start of 10.5 and an end of 12.5;
  // isPlaying is already true during the delay. A clip of length 0 never becomes active.
  endAt_ = startAt_ + len;
  active_ = len > 0;
  scheduled_ = active_;
  if (scheduled_) audio_->anyScheduled_ = true;
  // Start at once rather than at the end of the frame when there is no delay,
  // so a sound that begins with an action is heard with it.
  if (scheduled_ && seconds <= 0) audio_->EndFrame(0);
}

void AudioSource::Stop() {
  active_ = false;
  scheduled_ = false;
  if (audio_ && voice_ >= 0) audio_->device().Stop(VoiceId{voice_});
}

bool AudioSource::isPlaying() const {
  if (!active_ || !audio_) return false;
  return loop || audio_->now() < endAt_ - 1e-9;
}

double AudioSource::length() const { return audio_ ? audio_->ClipLength(clip) : 0.0; }

}  // namespace wl
