/*
 * Runs audio sources through an engine in fixed frame steps and checks when they report playing
 * and what reaches the audio device. Waits are computed from each source's own length(), so the
 * checks don't depend on how long a particular clip lasts. Where a test needs the device's play
 * counts, voices or volumes, it hands a NullAudioDevice to Audio and keeps a raw pointer for
 * looking inside; the pointer is good only while the engine's Audio holds the device.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "engine/Audio.h"
#include "engine/AudioDevice.h"
#include "engine/Engine.h"

namespace wl {
namespace {

// Runs frames of 1/50 s until `seconds` of unscaled time have passed.
void RunFor(Engine& e, double seconds) {
  // Adding 0.5 rounds to the nearest whole frame, so a product such as 49.9999 still gives 50
  // frames; the time run is off by at most half a frame, 0.01 s.
  for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) e.Frame(0.02f);
}

// The device opened aside arrives a few frames in: what still sounds starts
// again on it, what has ended does not, and no source's clock moves.
TEST(AudioSource, ADeviceOpenedAsideTakesOverWhatStillSounds) {
  Engine e;
  auto& audio = e.Get<Audio>();
  auto& music = e.CreateObject("Music").AddComponent<AudioSource>();
  music.clip = "music_level1";
  music.loop = true;
  auto& click = e.CreateObject("Click").AddComponent<AudioSource>();
  click.clip = "click";
  auto& later = e.CreateObject("Later").AddComponent<AudioSource>();
  later.clip = "jump";
  // Holds the opener back until set_value(), so the test decides when the device arrives. The
  // opener has to run on another thread: waiting on this one would never end.
  std::promise<void> go;
  std::shared_future<void> open = go.get_future().share();
  auto* device = new NullAudioDevice;
  audio.OpenDeviceAside([open, device] {
    open.wait();
    return std::unique_ptr<AudioDevice>(device);
  });
  music.Play();
  click.Play();
  later.PlayDelayed(1.0f);
  RunFor(e, click.length() + 0.1);
  EXPECT_FALSE(click.isPlaying());
  EXPECT_NE(&audio.device(), device) << "not there before it has opened";
  go.set_value();
  audio.WaitForDevice();
  ASSERT_EQ(&audio.device(), device);
  // The sources need a frame after the swap to start again on the new device.
  e.Frame(0.02f);
  const ClipId musicClip = device->Find("music_level1");
  ASSERT_TRUE(musicClip.IsValid());
  EXPECT_EQ(device->PlayCount(musicClip), 1);
  EXPECT_TRUE(device->IsPlaying(VoiceId{music.voiceIndex()}));
  EXPECT_FALSE(device->Find("click").IsValid()) << "an ended sound is not played again";
  EXPECT_TRUE(later.isPlaying());
  // Together with the earlier wait this passes the 1 s delay whatever the click's length, so the
  // jump must have begun.
  RunFor(e, 1.0);
  const ClipId jump = device->Find("jump");
  ASSERT_TRUE(jump.IsValid()) << "a delayed sound keeps its time";
  EXPECT_EQ(device->PlayCount(jump), 1);
  EXPECT_TRUE(music.isPlaying());
}

TEST(AudioSource, IsPlayingCoversTheDelayAndTheClip) {
  Engine e;
  auto& s = e.CreateObject("S").AddComponent<AudioSource>();
  s.clip = "dead";
  const double len = s.length();
  ASSERT_GT(len, 0.1);
  s.PlayDelayed(0.5f);
  EXPECT_TRUE(s.isPlaying());
  // Stops 0.06 s, three frames, before delay plus clip run out; the next 0.1 s ends about 0.04 s
  // past it. Both margins exceed the rounding in RunFor.
  RunFor(e, 0.5 + len - 0.06);
  EXPECT_TRUE(s.isPlaying());
  RunFor(e, 0.1);
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, GlobalPauseMutesButClipTimeRunsOnIntoLaterScenes) {
  Engine e;
  e.RegisterScene("Next", [](Engine& en) { en.CreateObject("Late").AddComponent<AudioSource>().clip = "jump"; });
  auto& s = e.CreateObject("S").AddComponent<AudioSource>();
  s.clip = "jump";
  e.Get<Audio>().SetPause(true);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(e.Get<Audio>().device().IsMuted());
  RunFor(e, s.length() + 0.05);
  EXPECT_FALSE(s.isPlaying());  // ended when the clip would have ended
  e.LoadSceneNow("Next");
  auto* late = e.Find("Late")->GetComponent<AudioSource>();
  late->Play();
  // The pause belongs to Audio, not to the scene, so a source created and played after the load is
  // still muted.
  EXPECT_TRUE(e.Get<Audio>().device().IsMuted());
  e.Get<Audio>().SetPause(false);
  EXPECT_FALSE(e.Get<Audio>().device().IsMuted());
}

// The player's two volumes: music sources follow one, every other source the other, both
// on top of the source's own volume, reaching sources already playing and later ones.
TEST(AudioSource, MusicAndEffectsVolumesScaleTheirOwnSources) {
  Engine e;
  auto* device = new NullAudioDevice;
  e.Get<Audio>().SetDevice(std::unique_ptr<AudioDevice>(device));
  auto& music = e.CreateObject("Music").AddComponent<AudioSource>();
  music.clip = "music_level1";
  music.volume = 0.5f;
  music.loop = true;
  auto& jump = e.CreateObject("Jump").AddComponent<AudioSource>();
  jump.clip = "jump";
  music.Play();
  jump.Play();
  // Looks up the voice at each call, since a new Play() may change the source's voice index.
  const auto volume = [&](const AudioSource& s) { return device->Volume(VoiceId{s.voiceIndex()}); };
  EXPECT_FLOAT_EQ(volume(music), 0.5f);
  EXPECT_FLOAT_EQ(volume(jump), 1.0f);
  e.Get<Audio>().SetMusicVolume(0.4f);
  // 0.5 of its own times 0.4 for music.
  EXPECT_FLOAT_EQ(volume(music), 0.2f) << "a playing source follows at once";
  EXPECT_FLOAT_EQ(volume(jump), 1.0f);
  e.Get<Audio>().SetEffectsVolume(1.5f);  // held to 0..1
  EXPECT_FLOAT_EQ(e.Get<Audio>().effectsVolume(), 1.0f);
  e.Get<Audio>().SetEffectsVolume(0.3f);
  jump.Play();
  EXPECT_FLOAT_EQ(volume(jump), 0.3f);
  EXPECT_FLOAT_EQ(volume(music), 0.2f);
}

TEST(AudioSource, PlayRestartsStopEndsAndLoopsKeepPlaying) {
  Engine e;
  auto& s = e.CreateObject("S").AddComponent<AudioSource>();
  s.clip = "jump";
  s.Play();
  RunFor(e, s.length() * 0.6);
  s.Play();  // restart: a full length again from here
  // 1.2 lengths since the first Play() but only 0.6 since the second, so it still sounds only if
  // the restart reset the clock.
  RunFor(e, s.length() * 0.6);
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  s.loop = true;
  s.Play();
  RunFor(e, s.length() * 3);
  EXPECT_TRUE(s.isPlaying());
  auto& missing = e.CreateObject("M").AddComponent<AudioSource>();
  missing.clip = "no_such_sound";
  // A clip that can't be found must leave the source silent without throwing.
  missing.Play();
  EXPECT_FALSE(missing.isPlaying());
}

}  // namespace
}  // namespace wl
