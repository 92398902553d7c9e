#pragma once
// The playback device behind the engine's sound sources. A device owns clips (sounds
// synthesised from recipes) and voices (one per sound source: a voice plays one clip at
// a time and is restarted, stopped and asked whether it is playing). The device only
// plays: delays, game-time bookkeeping and the sound switch's meaning belong to the
// engine's sound source component.
//
// Two devices: the null device (plays nothing, knows every clip's duration, keeps its
// own clock so that headless runs can still ask "is it playing") and the SDL2_mixer
// device, which falls back to SDL's silent "dummy" driver when the machine has no usable
// audio output, so the game runs the same with or without speakers.

#include <memory>
#include <string>
#include <vector>

#include "engine/SoundRecipe.h"

namespace wl {

/// A loaded clip. Default-constructed = none.
struct ClipId {
    int index = -1;
    bool IsValid() const { return index >= 0; }
    friend bool operator==(ClipId, ClipId) = default;
};

/// A voice: the playback slot of one sound source. Default-constructed = none.
struct VoiceId {
    int index = -1;
    bool IsValid() const { return index >= 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Synthesises (or, for the null device, only measures) a recipe under a name.
    /// Loading a name again replaces the clip; voices playing the old one stop.
    virtual ClipId Load(const std::string& name, const SoundRecipe& recipe) = 0;
    /// The clip loaded under `name`, or an invalid id.
    virtual ClipId Find(const std::string& name) const = 0;
    /// Seconds of one pass through the clip; 0 for an unknown id.
    virtual double ClipDuration(ClipId clip) const = 0;

    /// A new voice, silent until played.
    virtual VoiceId CreateVoice() = 0;
    /// Stops the voice and gives its slot back; the id must not be used again.
    virtual void DestroyVoice(VoiceId voice) = 0;

    /// Starts `clip` on `voice` from its beginning, restarting the voice if it was already
    /// playing. With `loop` it repeats until stopped. Under the global pause the voice
    /// starts paused. Unknown ids do nothing.
    virtual void Play(VoiceId voice, ClipId clip, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// True from Play until the clip ends (never, when looping) or Stop. A voice held by
    /// the global pause still counts as playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Voice gain in [0, 1], default 1.
    virtual void SetVolume(VoiceId voice, float volume) = 0;

    /// Holds every voice where it is (SetPaused(false) resumes them).
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPaused() const = 0;
    /// Silences the output without stopping anything.
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;

    /// Tells the device that `seconds` of real time have passed. Devices that play in
    /// real time ignore it; the null device uses it as its clock.
    virtual void Advance(double seconds) {}

    /// "null", or "sdl:<driver>" such as "sdl:pulseaudio" or "sdl:dummy".
    virtual std::string BackendName() const = 0;
};

/// Plays nothing. Voices play for their clip's duration on the clock driven by Advance
/// (which stands still while paused), so durations and "is playing" behave as on a real
/// device. Also counts plays per clip, which headless tests can read.
class NullAudioDevice final : public AudioDevice {
public:
    ClipId Load(const std::string& name, const SoundRecipe& recipe) override;
    ClipId Find(const std::string& name) const override;
    double ClipDuration(ClipId clip) const override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, ClipId clip, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    bool IsPaused() const override { return paused_; }
    void SetMuted(bool muted) override { muted_ = muted; }
    bool IsMuted() const override { return muted_; }
    void Advance(double seconds) override;
    std::string BackendName() const override { return "null"; }

    /// How many times the clip has been started on any voice.
    int PlayCount(ClipId clip) const;
    /// The clip the voice last started, or an invalid id.
    ClipId CurrentClip(VoiceId voice) const;
    /// The volume last set on the voice.
    float Volume(VoiceId voice) const;

private:
    struct Clip {
        std::string name;
        double duration = 0.0;
        int plays = 0;
    };
    struct Voice {
        bool alive = false;
        ClipId clip;
        bool playing = false;
        bool loop = false;
        double elapsed = 0.0;
        float volume = 1.0f;
    };
    std::vector<Clip> clips_;
    std::vector<Voice> voices_;
    bool paused_ = false;
    bool muted_ = false;
};

/// Opens SDL2_mixer at 44100 Hz on the default audio output. When that fails (no sound
/// card, no sound server) it reopens on SDL's "dummy" driver, which plays silently in
/// real time. Returns null only if even that fails; callers then use a NullAudioDevice.
/// At most one mixer device may be open at a time.
std::unique_ptr<AudioDevice> OpenMixerAudioDevice();

/// OpenMixerAudioDevice, or a NullAudioDevice when the mixer cannot be opened at all.
std::unique_ptr<AudioDevice> OpenAudioDevice();

/// OpenAudioDevice for a thread that ends once it returns: SDL keeps per-thread
/// state (its error text) that it frees only for threads it started itself, so
/// this frees it before the thread ends.
std::unique_ptr<AudioDevice> OpenAudioDeviceOffThread();

}  // namespace wl
