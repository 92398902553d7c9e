#pragma once
// Sound sources and the global sound pause. Sources keep their own clock in
// unscaled time, so "is playing" means the same with a real device and with
// none: a source scheduled with a delay counts as playing, and under the
// global pause clips are silent but their time runs on.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace wl {

class AudioDevice;
class AudioSource;

class Audio : public Subsystem {
 public:
  explicit Audio(Engine& e);
  ~Audio() override;
  int order() const override { return 50; }

  /// Replaces the playback device (the app installs the mixer; the default plays nothing).
  void SetDevice(std::unique_ptr<AudioDevice> device);
  /// Opens the playback device with `open` on a thread of its own and
  /// installs it at the first frame that finds it open: a sound system slow
  /// to answer (or a missing one, whose fallback waits on SDL's device
  /// watcher) must not hold up the first frame. Until then the sources play
  /// on the device they have; those still sounding then start again on the
  /// new one. Where there are no threads it opens at once.
  void OpenDeviceAside(std::function<std::unique_ptr<AudioDevice>()> open);
  /// Waits for a device being opened aside and installs it.
  void WaitForDevice();
  AudioDevice& device() { return *device_; }

  /// The global pause: every source, including those started later and in
  /// later scenes, is silent while it holds.
  void SetPause(bool paused);
  bool pause() const { return paused_; }
  /// Silences everything for the whole run (--mute).
  void SetMuted(bool muted);

  /// The player's two volumes, 0..1, multiplying each source's own volume:
  /// a source whose clip is music ("music_..." recipes) follows the music
  /// volume, every other source the effects volume. They hold across scenes
  /// and reach sources that are already playing.
  void SetMusicVolume(float v);
  void SetEffectsVolume(float v);
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  static bool IsMusic(const std::string& clip);

  /// Length of the clip loaded from sounds/<name>.json; 0 when it cannot be had.
  double ClipLength(const std::string& name);
  /// The audio clock: unscaled seconds.
  double now() const;

  void BeginFrame(float dt) override;
  void EndFrame(float dt) override;
  void ComponentDestroyed(Component& c) override;

 private:
  friend class AudioSource;
  int ClipFor(const std::string& name);  // device clip index, -1 if none
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);
  void ApplyMute();
  void ApplyVolumes();
  float VolumeOf(const AudioSource& s) const;

  void AdoptOpenedDevice();
  std::unique_ptr<AudioDevice> device_;
  std::future<std::unique_ptr<AudioDevice>> opening_;
  std::unordered_map<std::string, int> clips_;
  std::vector<AudioSource*> sources_;
  bool anyScheduled_ = false;  // some source may be waiting to start
  bool paused_ = false;
  bool muted_ = false;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
};

class AudioSource : public Component {
 public:
  std::string clip;  ///< name of a recipe in sounds/
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;

  /// Starts from the beginning (restarting if playing).
  void Play();
  /// Starts after `seconds`; counts as playing from now.
  void PlayDelayed(float seconds);
  void Stop();
  bool isPlaying() const;
  /// Seconds of one pass of the clip; 0 if there is none.
  double length() const;
  /// The device voice it plays on, -1 before its first play (tests read its volume).
  int voiceIndex() const { return voice_; }

  void Describe(Fields& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Audio;
  void Release();
  Audio* audio_ = nullptr;
  int voice_ = -1;
  double startAt_ = 0;   // audio clock when sound begins
  double endAt_ = 0;     // when a non-looping pass ends
  bool scheduled_ = false;  // waiting for startAt_
  bool active_ = false;     // Play was called and Stop not since
};

}  // namespace wl
