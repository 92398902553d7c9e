#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/SoundRecipe.h"

namespace wl {
namespace {

using Json = nlohmann::ordered_json;

SoundRecipe Parse(const Json& j) { return ParseSoundRecipe(j, "test.json"); }

SoundRecipe OneLayer(Json layer, double volume = 1.0) {
    return Parse(Json{{"kind", "clip"}, {"volume", volume}, {"layers", Json::array({layer})}});
}

int Peak(const std::vector<int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(int(s[i])));
    return p;
}

int ZeroCrossings(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

TEST(Synthesize, LengthMatchesTheDurationAtEveryRate) {
    const SoundRecipe recipes[] = {
        Parse(Json{{"kind", "clip"},
                   {"layers", Json::array({{{"freq", 300}, {"duration", 0.123}},
                                           {{"wave", "noise"}, {"freq", 4000}, {"start", 0.2},
                                            {"duration", 0.0517}}})}}),
        Parse(Json{{"kind", "tune"},
                   {"tempo", 137},
                   {"tracks", Json::array({{{"notes", "C4:1 D4:0.5 r:0.75"}},
                                           {{"notes", "C3:3"}}})}}),
    };
    for (const auto& r : recipes) {
        for (int rate : {8000, 22050, 44100, 48000}) {
            auto samples = Synthesize(r, rate);
            EXPECT_EQ(samples.size(), RecipeSampleCount(r, rate));
            EXPECT_NEAR(samples.size() / double(rate), RecipeDuration(r), 0.5 / rate) << rate;
        }
    }
}

TEST(Synthesize, SameRecipeSameSamplesAndSeedsChangeNoise) {
    Json noise = {{"wave", "noise"}, {"freq", 3000}, {"duration", 0.2}, {"lowpass", 2000}};
    auto a = Synthesize(OneLayer(noise), 44100);
    EXPECT_EQ(a, Synthesize(OneLayer(noise), 44100));
    noise["seed"] = 12;
    auto b = Synthesize(OneLayer(noise), 44100);
    EXPECT_NE(a, b);
    EXPECT_GT(Peak(b), 1000);
}

TEST(Synthesize, LoudMixesAreScaledDownNotClipped) {
    // Four identical full-volume squares sum to four times full scale. Limited, they must
    // come out exactly as one square does: scaled, with the shape intact.
    Json sq = {{"wave", "square"}, {"freq", 220}, {"duration", 0.1}, {"attack", 0}, {"release", 0}};
    auto one = Synthesize(OneLayer(sq), 44100);
    auto four = Synthesize(
        Parse(Json{{"kind", "clip"}, {"volume", 1.0}, {"layers", Json::array({sq, sq, sq, sq})}}),
        44100);
    ASSERT_EQ(one.size(), four.size());
    int maxDiff = 0;
    for (std::size_t i = 0; i < one.size(); ++i) maxDiff = std::max(maxDiff, std::abs(one[i] - four[i]));
    EXPECT_LE(maxDiff, 1);
    EXPECT_LE(Peak(four), 32767);
    EXPECT_GE(Peak(four), 32700);
    EXPECT_EQ(std::count(four.begin(), four.end(), int16_t(-32768)), 0);

    // The master volume is the peak level of a mix that reached full scale.
    auto quiet = Synthesize(OneLayer(sq, 0.5), 44100);
    EXPECT_NEAR(Peak(quiet), 16384, 40);
}

TEST(Synthesize, PitchFollowsFrequencyAndSweep) {
    const int rate = 44100;
    auto steady = Synthesize(OneLayer({{"freq", 441}, {"duration", 1.0}}), rate);
    EXPECT_NEAR(ZeroCrossings(steady, 0, steady.size()), 882, 3);

    // An exponential sweep 200 -> 800 Hz over 1 s runs at 200 * 4^x: about 4x the
    // crossings in the last tenth of the sound than in the first.
    auto sweep = Synthesize(OneLayer({{"freq", 200}, {"freqEnd", 800}, {"duration", 1.0}}), rate);
    double early = ZeroCrossings(sweep, 0, rate / 10);
    double late = ZeroCrossings(sweep, rate * 9 / 10, rate);
    EXPECT_NEAR(early, 2 * 200 * 0.1 * std::pow(4.0, 0.05), 3);
    EXPECT_NEAR(late / early, 4.0 * std::pow(4.0, -0.1), 0.3);  // ratio of the tenths' mean pitch

    // A linear sweep spends its time evenly in Hz: its midpoint is 500 Hz, above the
    // exponential sweep's 400.
    auto linear = Synthesize(OneLayer({{"freq", 200}, {"freqEnd", 800}, {"curve", "linear"},
                                       {"duration", 1.0}}), rate);
    int mid = ZeroCrossings(linear, rate * 45 / 100, rate * 55 / 100);
    EXPECT_NEAR(mid, 2 * 500 * 0.1, 3);

    // Through a point: up to 800 Hz at the middle and back down to 200, with no break.
    auto rise = Synthesize(OneLayer({{"freq", 200}, {"freqVia", {800}}, {"freqEnd", 200},
                                     {"duration", 1.0}}), rate);
    double first = ZeroCrossings(rise, 0, rate / 10);
    double last = ZeroCrossings(rise, rate * 9 / 10, rate);
    double top = ZeroCrossings(rise, rate * 45 / 100, rate * 55 / 100);
    EXPECT_NEAR(first, last, 2);
    EXPECT_NEAR(first, 400 * (std::pow(4.0, 0.2) - 1) / (2 * std::log(4.0)), 3);
    EXPECT_NEAR(top, 800 * (4 - std::pow(4.0, 0.9)) / (2 * std::log(4.0)), 3);
}

TEST(Synthesize, EnvelopeStartsAndEndsInSilenceWithLayersAtTheirOffsets) {
    const int rate = 44100;
    auto s = Synthesize(Parse(Json{{"kind", "clip"},
                                   {"layers", Json::array({{{"wave", "saw"}, {"freq", 330}, {"start", 0.25},
                                                            {"duration", 0.25}, {"attack", 0.01},
                                                            {"decay", 0.05}, {"sustain", 0.5},
                                                            {"release", 0.05}}})}}),
                        rate);
    ASSERT_EQ(s.size(), std::size_t(rate / 2));
    EXPECT_EQ(Peak(s, 0, rate / 4), 0);                      // nothing before the layer starts
    EXPECT_LT(Peak(s, rate / 4, rate / 4 + 20), 2000);        // the attack fades in
    EXPECT_LT(Peak(s, s.size() - 20), 300);                   // the release fades out
    int loud = Peak(s, rate / 4 + 441, rate / 4 + 882);      // 10-20 ms: near full
    int held = Peak(s, rate / 4 + 4410, rate / 4 + 6615);    // sustain level, half
    EXPECT_NEAR(held / double(loud), 0.5, 0.08);
}

TEST(Synthesize, TuneNotesSoundAtTheirBeats) {
    const int rate = 44100;
    // 120 bpm: half a second per beat. A4 for one beat, a rest, then A5.
    auto s = Synthesize(Parse(Json{{"kind", "tune"},
                                   {"tempo", 120},
                                   {"tracks", Json::array({{{"notes", "A4:1 r:1 A5:1"}}})}}),
                        rate);
    ASSERT_EQ(s.size(), std::size_t(rate * 3 / 2));
    EXPECT_GT(Peak(s, 0, rate / 2), 10000);
    EXPECT_EQ(Peak(s, rate / 2 + 10, rate), 0);
    EXPECT_NEAR(ZeroCrossings(s, rate / 10, rate * 4 / 10), 2 * 440 * 0.3, 3);
    EXPECT_NEAR(ZeroCrossings(s, rate + rate / 10, rate + rate * 4 / 10), 2 * 880 * 0.3, 3);
}

}  // namespace
}  // namespace wl
