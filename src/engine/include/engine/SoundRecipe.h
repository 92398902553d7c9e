#pragma once
// Sound recipes: every sound of the game is synthesised at load time from a small JSON
// file, assets/sounds/<name>.json. There are two kinds.
//
// A clip is a stack of layers mixed together:
//
//   { "kind": "clip", "volume": 0.8, "loop": false,
//     "layers": [ { "wave": "square", "freq": 440, "freqEnd": 880, "curve": "exp",
//                   "start": 0.0, "duration": 0.2,
//                   "attack": 0.005, "decay": 0.08, "sustain": 0.5, "release": 0.05,
//                   "volume": 0.6, "duty": 0.25, "lowpass": 3000,
//                   "vibratoRate": 6, "vibratoDepth": 0.3, "seed": 1 } ] }
//
// A tune is a set of tracks playing notes at one tempo (used for the music):
//
//   { "kind": "tune", "tempo": 132, "loop": true, "volume": 0.7,
//     "tracks": [ { "instrument": { "wave": "triangle", "decay": 0.2, "sustain": 0.4 },
//                   "notes": "C5:1 E5:0.5 G5:0.5 | r:1 72:1" } ] }
//
// Fields (all optional unless marked required):
//   kind         required, "clip" or "tune".
//   volume       master gain in (0, 1], default 0.8. Applied after the mix has been
//                limited to full scale, so a recipe can never clip.
//   loop         default false: whether the sound is meant to repeat end to start.
//   comment      free text for the author, ignored.
//   length       clip, seconds in (0, 60]: the clip lasts at least this long, silent
//                after its last layer (a pause before a repeated call).
//   layers       clip, required, non-empty. Per layer:
//     freq       required, Hz in [1, 20000]; for noise, the rate at which new random
//                values are drawn (low = rumble, high = hiss).
//     freqEnd    Hz at the end of the layer, default = freq (no sweep).
//     freqVia    array of Hz the sweep passes through on its way, evenly spaced in time
//                between freq and freqEnd (a rise and fall in one breath: a meow).
//     curve      sweep shape, "exp" (even in pitch, default) or "linear" (even in Hz),
//                for each stretch of the sweep.
//     start      seconds from the start of the clip, default 0.
//     duration   required, seconds in (0, 60]; the envelope always ends inside it.
//     seed       noise seed, a non-negative integer, default the layer's index.
//   tempo        tune, required, beats per minute in [20, 400].
//   tracks       tune, required, non-empty. Per track:
//     instrument the voice playing the notes (the voice fields below), default a sine.
//     notes      required, space-separated NAME:BEATS tokens; NAME is a note name
//                (C4 = middle C = MIDI 60, sharps "F#5", flats "Bb3"), a MIDI number
//                0..127, or "r" for a rest; BEATS > 0. A "|" token marks a bar and is
//                skipped. An array of such strings is read as one, in order. Each note's envelope ends inside the note, so a looping tune
//                wraps without a click.
//   Voice fields (in a layer, or in a track's instrument):
//     wave       "sine" (default), "square", "triangle", "saw" or "noise".
//     attack     seconds from silence to full, default 0.005.
//     decay      seconds from full down to the sustain level, default 0.
//     sustain    level held after the decay, [0, 1], default 1.
//     release    seconds of fade at the end of the layer or note, default 0.02.
//                Decay and release fall along a quadratic curve, which sounds softer
//                than a straight line. sustain 0 with a decay makes a plain
//                attack/decay pluck.
//     volume     [0, 1], default 1.
//     duty       square pulse width in [0.05, 0.95], default 0.5.
//     lowpass    low-pass cutoff in Hz, [20, 20000], two poles (12 dB per octave, no
//                resonance); absent = off.
//     vibratoRate, vibratoDepth   Hz in [0, 50] and semitones in [0, 12], default 0.
//
// A field with the wrong type or an out-of-range value, an unknown field, an unknown
// wave or note name: all are refused with a ContentError naming the file and the field,
// e.g. "assets/sounds/jump.json: layers[1].freq: expected a number".

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ContentError.h"

namespace wl {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class SweepCurve { Exponential, Linear };

/// The timbre and envelope shared by clip layers and tune instruments.
struct SoundVoice {
    Waveform wave = Waveform::Sine;
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
    double volume = 1.0;
    double duty = 0.5;
    double lowpass = 0.0;  ///< Hz; 0 = off.
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0;  ///< semitones
};

struct SoundLayer {
    SoundVoice voice;
    double freq = 440.0;
    double freqEnd = 440.0;
    std::vector<double> freqVia;
    SweepCurve curve = SweepCurve::Exponential;
    double start = 0.0;
    double duration = 0.1;
    uint32_t seed = 0;
};

struct TuneNote {
    int midi = -1;  ///< -1 = rest
    double beats = 1.0;
};

struct TuneTrack {
    SoundVoice instrument;
    std::vector<TuneNote> notes;
};

struct SoundRecipe {
    enum class Kind { Clip, Tune };
    Kind kind = Kind::Clip;
    double volume = 0.8;
    bool loop = false;
    std::vector<SoundLayer> layers;  ///< clip
    double length = 0.0;             ///< clip: minimum length in seconds, 0 = none
    double tempo = 120.0;            ///< tune, beats per minute
    std::vector<TuneTrack> tracks;   ///< tune
};

/// Validates a recipe. `file` is only used to name the source in error messages.
/// Throws ContentError naming the file and the field.
SoundRecipe ParseSoundRecipe(const nlohmann::ordered_json& json, const std::string& file);

/// Reads and parses one recipe file; unreadable files and bad JSON are ContentErrors too.
SoundRecipe LoadSoundRecipe(const std::string& path);

/// Every *.json recipe in a folder, keyed by file stem ("jump" for jump.json), sorted by
/// name. The first broken file throws its ContentError.
std::vector<std::pair<std::string, SoundRecipe>> LoadSoundRecipes(const std::string& folder);

/// Length in seconds, known without synthesising: the end of the last layer (or the
/// clip's `length`, if longer), or the longest track's beats at the tune's tempo.
double RecipeDuration(const SoundRecipe& recipe);

/// Number of samples Synthesize returns at this rate: the duration rounded to the
/// nearest sample.
std::size_t RecipeSampleCount(const SoundRecipe& recipe, int sampleRate);

/// Renders a recipe to mono 16-bit samples. Deterministic: the same recipe and rate give
/// the same samples. The mix is scaled down to full scale when it would exceed it, so no
/// sample is ever clipped.
std::vector<int16_t> Synthesize(const SoundRecipe& recipe, int sampleRate);

/// MIDI number of a note name ("A4" = 69, "C#5", "Bb3"), or -1 when it is not one.
int NoteNameToMidi(const std::string& name);

}  // namespace wl
