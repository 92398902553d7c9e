#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "engine/AudioDevice.h"

namespace wl {
namespace {

constexpr int kRate = 44100;
// Every clip is synthesised in mono and nothing is panned: a mono mix (SDL
// spreads it over the speakers) keeps each clip at half the memory of a
// stereo copy, and the music clips are megabytes.
constexpr int kChannels = 1;
constexpr int kChunkFrames = 1024;

std::atomic<bool> g_mixerOpen{false};

bool OpenOnCurrentDriver() {
    // No format changes allowed: SDL converts to whatever the hardware wants, and the
    // clips can be built once in a format we know.
    return Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) == 0;
}

// Opens the mixer on SDL's first audio driver that works, else on its silent
// "dummy" one; leaves nothing initialised when even that fails. It may run on
// a thread of its own beside the main thread's SDL start-up, so the fallback
// swaps drivers below SDL's subsystem counts (which are not made for two
// threads) instead of quitting and starting the subsystem again.
bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (OpenOnCurrentDriver()) return true;
        std::fprintf(stderr, "windloft: no usable audio output (%s); playing silently\n", SDL_GetError());
        if (SDL_AudioInit("dummy") == 0 && OpenOnCurrentDriver()) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // No driver started at all (one was named that is not there): nothing to
    // wait for, so the subsystem starts again, on the silent driver.
    std::fprintf(stderr, "windloft: no usable audio output (%s); playing silently\n", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started && OpenOnCurrentDriver()) return true;
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

class MixerAudioDevice final : public AudioDevice {
public:
    MixerAudioDevice() {
        int freq = kRate, channels = kChannels;
        Uint16 format = AUDIO_S16SYS;
        // Reads back what the mixer was really opened with; Load synthesizes at this rate and
        // Convert targets this format and channel count.
        Mix_QuerySpec(&freq, &format, &channels);
        rate_ = freq;
        format_ = format;
        channels_ = channels;
        const char* driver = SDL_GetCurrentAudioDriver();
        backend_ = std::string("sdl:") + (driver ? driver : "?");
        // Drops the channels SDL_mixer allocates by default, so that the real channel count
        // matches allocated_, which starts at 0.
        Mix_AllocateChannels(0);
    }

    ~MixerAudioDevice() override {
        // The order matters: channels stop before their chunks are freed, and chunks are freed
        // while the mixer is still open. The subsystem quit pairs with the init in TryOpen, and
        // clearing the flag last lets a new device be opened.
        Mix_HaltChannel(-1);
        for (auto& c : clips_)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_mixerOpen = false;
    }

    ClipId Load(const std::string& name, const SoundRecipe& recipe) override {
        // A known name keeps its index, so ClipIds handed out earlier refer to the new sound after
        // a reload. Growing clips_ moves each data vector without moving its bytes, so existing
        // chunks still point at valid samples.
        ClipId id = Find(name);
        if (!id.IsValid()) {
            id.index = static_cast<int>(clips_.size());
            clips_.emplace_back();
            clips_.back().name = name;
        }
        Clip& clip = clips_[id.index];
        // The old chunk must go before clip.data is replaced below, because it points into that
        // buffer.
        if (clip.chunk) {
            Mix_FreeChunk(clip.chunk);  // halts the channels that play it
            clip.chunk = nullptr;
        }
        clip.duration = RecipeDuration(recipe);
        clip.data = Convert(Synthesize(recipe, rate_));
        // With no samples the chunk stays null and Play ignores the clip, though ClipDuration
        // still reports the recipe's length.
        if (!clip.data.empty())
            clip.chunk = Mix_QuickLoad_RAW(clip.data.data(), static_cast<Uint32>(clip.data.size()));
        return id;
    }

    ClipId Find(const std::string& name) const override {
        for (std::size_t i = 0; i < clips_.size(); ++i)
            if (clips_[i].name == name) return ClipId{static_cast<int>(i)};
        return {};
    }

    double ClipDuration(ClipId clip) const override {
        return ValidClip(clip) ? clips_[clip.index].duration : 0.0;
    }

    VoiceId CreateVoice() override {
        // Reuses the first dead slot so that channel numbers stay low. The volume is applied again
        // because the channel still has the level its former voice left.
        for (std::size_t i = 0; i < voices_.size(); ++i) {
            if (!voices_[i].alive) {
                voices_[i] = Voice{true, 1.0f};
                ApplyVolume(static_cast<int>(i));
                return VoiceId{static_cast<int>(i)};
            }
        }
        voices_.push_back(Voice{true, 1.0f});
        // Channels grow in blocks: a level holds many sound sources but reallocating
        // the mixer's channel table on every new one would be wasteful.
        int want = static_cast<int>(voices_.size());
        if (want > allocated_) {
            // The first voice allocates 32 channels, which last until the 33rd raises the count to
            // 64.
            allocated_ = std::max(want, allocated_ + 32);
            Mix_AllocateChannels(allocated_);
        }
        ApplyVolume(want - 1);
        return VoiceId{want - 1};
    }

    void DestroyVoice(VoiceId voice) override {
        if (!ValidVoice(voice)) return;
        // The channel must fall silent before the slot is marked dead, since a dead voice is
        // refused by Stop.
        Mix_HaltChannel(voice.index);
        voices_[voice.index] = Voice{};
    }

    void Play(VoiceId voice, ClipId clip, bool loop) override {
        // A dead voice, an unknown clip or a clip without samples makes this a no-op; whatever the
        // voice was playing goes on.
        if (!ValidVoice(voice) || !ValidClip(clip) || !clips_[clip.index].chunk) return;
        const int ch = voice.index;
        if (paused_) {
            // Mix_PlayChannel un-pauses the channel; keep it silent until it is paused
            // again so the sound switch lets nothing through.
            Mix_Volume(ch, 0);
            Mix_PlayChannel(ch, clips_[clip.index].chunk, loop ? -1 : 0);
            Mix_Pause(ch);
            ApplyVolume(ch);
        } else {
            Mix_PlayChannel(ch, clips_[clip.index].chunk, loop ? -1 : 0);
        }
    }

    void Stop(VoiceId voice) override {
        if (ValidVoice(voice)) Mix_HaltChannel(voice.index);
    }

    bool IsPlaying(VoiceId voice) const override {
        return ValidVoice(voice) && Mix_Playing(voice.index) != 0;
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (!ValidVoice(voice)) return;
        // The wanted volume is stored even while muted, so that unmuting restores the latest
        // value.
        voices_[voice.index].volume = std::clamp(volume, 0.0f, 1.0f);
        ApplyVolume(voice.index);
    }

    void SetPaused(bool paused) override {
        // Repeated calls with the same state do nothing. Pausing and resuming act on all channels
        // at once, and Play handles sounds started in between.
        if (paused == paused_) return;
        paused_ = paused;
        if (paused) Mix_Pause(-1);
        else Mix_Resume(-1);
    }
    bool IsPaused() const override { return paused_; }

    void SetMuted(bool muted) override {
        if (muted == muted_) return;
        muted_ = muted;
        // Dead voices are skipped; CreateVoice applies the mute state when it brings one back.
        for (std::size_t i = 0; i < voices_.size(); ++i)
            if (voices_[i].alive) ApplyVolume(static_cast<int>(i));
    }
    bool IsMuted() const override { return muted_; }

    std::string BackendName() const override { return backend_; }

private:
    struct Clip {
        std::string name;
        double duration = 0.0;
        std::vector<Uint8> data;  // must outlive the chunk, which only points at it
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        bool alive = false;
        float volume = 1.0f;
    };

    bool ValidClip(ClipId c) const { return c.index >= 0 && c.index < static_cast<int>(clips_.size()); }
    bool ValidVoice(VoiceId v) const {
        return v.index >= 0 && v.index < static_cast<int>(voices_.size()) && voices_[v.index].alive;
    }

    // Maps 0..1 to SDL_mixer's integer scale, whose maximum is 128, rounding to nearest: 0.3 gives
    // 38.4 + 0.5, cut to 38. Muting overrides the result but leaves the stored volume alone.
    void ApplyVolume(int ch) {
        int v = muted_ ? 0 : static_cast<int>(voices_[ch].volume * MIX_MAX_VOLUME + 0.5f);
        Mix_Volume(ch, v);
    }

    // Mono 16-bit at the mixer's rate into whatever frame layout the mixer was opened
    // with (normally the mono 16-bit asked for, so nothing to do).
    std::vector<Uint8> Convert(const std::vector<int16_t>& mono) const {
        std::vector<Uint8> out;
        if (mono.empty()) return out;
        SDL_AudioCVT cvt;
        // Source and target rates are the same, so only the sample format and channel count can
        // change.
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate_, format_, static_cast<Uint8>(channels_),
                              rate_) < 0)
            return out;
        const int len = static_cast<int>(mono.size() * sizeof(int16_t));
        // SDL converts in place, so the buffer must hold the largest intermediate size, len *
        // len_mult. For plain stereo, 1000 mono samples are 2000 bytes that grow to 4000.
        out.resize(static_cast<std::size_t>(len) * std::max(1, cvt.len_mult));
        std::memcpy(out.data(), mono.data(), static_cast<std::size_t>(len));
        cvt.len = len;
        cvt.buf = out.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return {};
        // Cuts the buffer to the bytes really produced; when no conversion was needed, len_cvt is
        // not used and the input length stands.
        out.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : len));
        return out;
    }

    int rate_ = kRate;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = kChannels;
    std::string backend_;
    std::vector<Clip> clips_;
    std::vector<Voice> voices_;
    int allocated_ = 0;
    bool paused_ = false;
    bool muted_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenMixerAudioDevice() {
    if (g_mixerOpen.exchange(true)) return nullptr;
    if (!OpenMixer()) {
        g_mixerOpen = false;
        return nullptr;
    }
    return std::make_unique<MixerAudioDevice>();
}

std::unique_ptr<AudioDevice> OpenAudioDevice() {
    if (auto mixer = OpenMixerAudioDevice()) return mixer;
    return std::make_unique<NullAudioDevice>();
}

}  // namespace wl
