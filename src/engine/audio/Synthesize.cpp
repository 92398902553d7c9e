#include <algorithm>
#include <cmath>

#include "engine/SoundRecipe.h"

namespace wl {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Small, fixed generator so that noise is the same on every platform and run.
struct XorShift32 {
    uint32_t state;
    explicit XorShift32(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {
        if (state == 0) state = 0x6D2B79F5u;
    }
    double Next() {  // [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Band-limited step correction: removes most of the aliasing that makes naive square
// and saw waves sound harsh and buzzy at high pitches.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Envelope(const SoundVoice& v, double t, double length) {
    double level;
    if (v.attack > 0.0 && t < v.attack) {
        level = t / v.attack;
    } else if (v.decay > 0.0 && t < v.attack + v.decay) {
        double x = 1.0 - (t - v.attack) / v.decay;
        level = v.sustain + (1.0 - v.sustain) * x * x;
    } else {
        level = v.sustain;
    }
    double left = length - t;
    if (v.release > 0.0 && left < v.release) {
        double y = std::max(0.0, left / v.release);
        level *= y * y;
    }
    return level;
}

// Pitch at fraction x of a sweep through evenly spaced points.
double SweepAt(const std::vector<double>& points, SweepCurve curve, double x) {
    const std::size_t stretches = points.size() - 1;
    if (stretches == 0) return points[0];
    double pos = std::clamp(x, 0.0, 1.0) * static_cast<double>(stretches);
    std::size_t i = std::min(static_cast<std::size_t>(pos), stretches - 1);
    double u = pos - static_cast<double>(i);
    double a = points[i], b = points[i + 1];
    return curve == SweepCurve::Exponential ? a * std::pow(b / a, u) : a + (b - a) * u;
}

// Adds one voice sounding from `start` for `length` seconds, its pitch sweeping through
// `points`, into the mix buffer.
void Render(std::vector<double>& mix, int rate, const SoundVoice& v, double start,
            double length, const std::vector<double>& points, SweepCurve curve, uint32_t seed) {
    const std::size_t first = static_cast<std::size_t>(std::llround(start * rate));
    const std::size_t count = static_cast<std::size_t>(std::llround(length * rate));
    if (first >= mix.size()) return;
    const std::size_t n = std::min(count, mix.size() - first);
    const double nyquist = rate * 0.5;
    const double lpAlpha = v.lowpass > 0.0 ? 1.0 - std::exp(-2.0 * kPi * v.lowpass / rate) : 1.0;

    double phase = 0.0;
    // Two one-pole stages: 12 dB per octave above the cutoff, with no resonance, so a
    // filtered square is round rather than buzzy and nothing rings.
    double lp1 = 0.0, lp2 = 0.0;
    XorShift32 rng(seed);
    double noisePrev = rng.Next(), noiseNext = rng.Next();

    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double x = length > 0.0 ? t / length : 0.0;
        double f = SweepAt(points, curve, x);
        if (v.vibratoDepth > 0.0 && v.vibratoRate > 0.0)
            f *= std::pow(2.0, v.vibratoDepth / 12.0 * std::sin(2.0 * kPi * v.vibratoRate * t));
        f = std::min(f, nyquist * 0.98);
        const double dt = f / rate;

        double s = 0.0;
        switch (v.wave) {
            case Waveform::Sine: s = std::sin(2.0 * kPi * phase); break;
            case Waveform::Square:
                s = phase < v.duty ? 1.0 : -1.0;
                s += PolyBlep(phase, dt);
                s -= PolyBlep(std::fmod(phase + 1.0 - v.duty, 1.0), dt);
                // A narrow pulse has a DC offset; centring it keeps layers from pushing
                // the whole mix off zero.
                s -= 2.0 * v.duty - 1.0;
                break;
            case Waveform::Triangle: s = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
            case Waveform::Saw: s = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
            case Waveform::Noise:
                // Values drawn at the layer's frequency and joined by straight lines: a
                // low rate rumbles, a high one hisses, neither crackles.
                s = noisePrev + (noiseNext - noisePrev) * phase;
                break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            if (v.wave == Waveform::Noise) {
                noisePrev = noiseNext;
                noiseNext = rng.Next();
            }
        }
        lp1 += lpAlpha * (s - lp1);
        lp2 += lpAlpha * (lp1 - lp2);
        mix[first + i] += lp2 * v.volume * Envelope(v, t, length);
    }
}

double MidiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace

std::vector<int16_t> Synthesize(const SoundRecipe& recipe, int sampleRate) {
    const std::size_t total = RecipeSampleCount(recipe, sampleRate);
    std::vector<double> mix(total, 0.0);
    if (recipe.kind == SoundRecipe::Kind::Clip) {
        for (const auto& l : recipe.layers) {
            std::vector<double> points{l.freq};
            points.insert(points.end(), l.freqVia.begin(), l.freqVia.end());
            points.push_back(l.freqEnd);
            Render(mix, sampleRate, l.voice, l.start, l.duration, points, l.curve, l.seed);
        }
    } else {
        const double beat = 60.0 / recipe.tempo;
        uint32_t seed = 0;
        for (const auto& track : recipe.tracks) {
            double at = 0.0;
            for (const auto& note : track.notes) {
                double len = note.beats * beat;
                if (note.midi >= 0) {
                    Render(mix, sampleRate, track.instrument, at, len, {MidiToHz(note.midi)},
                           SweepCurve::Exponential, seed++);
                }
                at += len;
            }
        }
    }

    double peak = 0.0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    const double gain = recipe.volume * (peak > 1.0 ? 1.0 / peak : 1.0) * 32767.0;
    std::vector<int16_t> out(total);
    for (std::size_t i = 0; i < total; ++i) {
        double s = std::round(mix[i] * gain);
        out[i] = static_cast<int16_t>(std::clamp(s, -32767.0, 32767.0));
    }
    return out;
}

}  // namespace wl
