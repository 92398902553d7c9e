/*
 * Imitates an audio device without making sound, keeping clips and voices as plain records. Time
 * moves only when Advance is called, which ends one-shot voices and wraps looping ones. Play
 * counts, volumes and current clips can be read back. Ids are indices into clips_ and voices_, and
 * an index out of range is ignored or answered with a neutral value.
 */
#include <cmath>

#include "engine/AudioDevice.h"

namespace wl {

ClipId NullAudioDevice::Load(const std::string& name, const SoundRecipe& recipe) {
    ClipId id = Find(name);
    if (!id.IsValid()) {
        id.index = static_cast<int>(clips_.size());
        clips_.push_back({name, 0.0, 0});
    } else {
        // Reloading a clip stops the voices that play it, as freeing a chunk does on the mixer.
        // The play count carries on from its old value.
        for (auto& v : voices_)
            if (v.clip == id) v.playing = false;
    }
    clips_[id.index].duration = RecipeDuration(recipe);
    return id;
}

ClipId NullAudioDevice::Find(const std::string& name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return ClipId{static_cast<int>(i)};
    return {};
}

double NullAudioDevice::ClipDuration(ClipId clip) const {
    if (clip.index < 0 || clip.index >= static_cast<int>(clips_.size())) return 0.0;
    return clips_[clip.index].duration;
}

VoiceId NullAudioDevice::CreateVoice() {
    // Dead slots are reused, and the fresh Voice{} clears the clip, volume and position left by
    // the former owner.
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].alive) {
            voices_[i] = Voice{};
            voices_[i].alive = true;
            return VoiceId{static_cast<int>(i)};
        }
    }
    voices_.push_back(Voice{});
    voices_.back().alive = true;
    return VoiceId{static_cast<int>(voices_.size() - 1)};
}

void NullAudioDevice::DestroyVoice(VoiceId voice) {
    if (voice.index < 0 || voice.index >= static_cast<int>(voices_.size())) return;
    voices_[voice.index] = Voice{};
}

void NullAudioDevice::Play(VoiceId voice, ClipId clip, bool loop) {
    // Both indices are checked before the voice is touched, so a bad clip leaves the current sound
    // running. A playing voice therefore has a valid clip index, which Advance relies on.
    if (voice.index < 0 || voice.index >= static_cast<int>(voices_.size())) return;
    if (clip.index < 0 || clip.index >= static_cast<int>(clips_.size())) return;
    Voice& v = voices_[voice.index];
    if (!v.alive) return;
    v.clip = clip;
    v.loop = loop;
    v.elapsed = 0.0;
    // A clip of no length is over the moment it starts, as on a mixer.
    v.playing = loop || clips_[clip.index].duration > 0.0;
    // Counts accepted starts, including those of clips with no length.
    ++clips_[clip.index].plays;
}

void NullAudioDevice::Stop(VoiceId voice) {
    if (voice.index < 0 || voice.index >= static_cast<int>(voices_.size())) return;
    // The clip is kept, so CurrentClip still names the last one played.
    voices_[voice.index].playing = false;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    if (voice.index < 0 || voice.index >= static_cast<int>(voices_.size())) return false;
    return voices_[voice.index].playing;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (voice.index < 0 || voice.index >= static_cast<int>(voices_.size())) return;
    // Stored as given, without the clamp to 0..1 that the mixer device applies.
    voices_[voice.index].volume = volume;
}

void NullAudioDevice::Advance(double seconds) {
    // Play still works while paused, but the voice stays at its start until time moves again.
    if (paused_ || seconds <= 0.0) return;
    for (auto& v : voices_) {
        if (!v.playing) continue;
        v.elapsed += seconds;
        double len = clips_[v.clip.index].duration;
        if (v.loop) {
            // Keeps the position inside the clip: 1.5 s plus a step of 1.0 s in a 2.0 s loop
            // becomes 0.5 s. A loop of no length is left out, since fmod by zero gives NaN, and it
            // plays until stopped.
            if (len > 0.0) v.elapsed = std::fmod(v.elapsed, len);
        } else if (v.elapsed >= len) {
            v.playing = false;
        }
    }
}

int NullAudioDevice::PlayCount(ClipId clip) const {
    if (clip.index < 0 || clip.index >= static_cast<int>(clips_.size())) return 0;
    return clips_[clip.index].plays;
}

float NullAudioDevice::Volume(VoiceId voice) const {
    if (voice.index < 0 || voice.index >= static_cast<int>(voices_.size())) return 0.0f;
    return voices_[voice.index].volume;
}

ClipId NullAudioDevice::CurrentClip(VoiceId voice) const {
    if (voice.index < 0 || voice.index >= static_cast<int>(voices_.size())) return {};
    return voices_[voice.index].clip;
}

}  // namespace wl
