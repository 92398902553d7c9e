/*
 * Pins down how recipe JSON becomes a SoundRecipe and which message a malformed recipe gives. The
 * builders Clip, Layer and Tune make small valid recipes, the tests alter fields of them, and
 * ErrorOf turns the parser's ContentError into text that can be compared whole. Refusals come
 * first, then defaults, notes and durations, and last the loading of files from a temporary
 * folder. No samples are rendered here, so durations are checked from the recipe alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/SoundRecipe.h"

namespace wl {
namespace {

using Json = nlohmann::ordered_json;

// The path given to the parser for its messages; the JSON in these tests is built in memory.
const char* const kFile = "assets/sounds/jump.json";

Json Clip(Json layers) { return Json{{"kind", "clip"}, {"layers", std::move(layers)}}; }
// The smallest valid layer: freq and duration are the fields that a layer cannot leave out.
Json Layer() { return Json{{"freq", 440}, {"duration", 0.1}}; }
Json Tune(std::string notes) {
    // Json::array forces a list, because bare braces around pairs that start with a string can be
    // read as an object. At this tempo a beat lasts half a second.
    return Json{{"kind", "tune"}, {"tempo", 120}, {"tracks", Json::array({{{"notes", notes}}})}};
}

// Returns the full message, or "(accepted)" when nothing is thrown. That text matches no expected
// message, so a recipe wrongly let through fails under its label. An exception of another type is
// not caught and fails the whole test.
std::string ErrorOf(const Json& j) {
    try {
        ParseSoundRecipe(j, kFile);
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file, kFile);
        return e.what();
    }
    return "(accepted)";
}

struct BadCase {
    const char* label;
    Json recipe;
    std::string message;  // full text after "<file>: "
};

TEST(SoundRecipeParse, RefusalsNameTheFileAndTheField) {
    // Puts the altered layer after a good one, so the expected path says layers[1] and proves that
    // the index is the bad layer's. A key that Layer() already has is replaced, and a new one is
    // added.
    auto withLayer = [](const char* key, Json value) {
        Json l = Layer();
        l[key] = std::move(value);
        return Clip(Json::array({Layer(), l}));
    };
    // Layers, tracks and note lines are counted from 0, but tokens from 1, with a bar counting as
    // a token: in "| C5:x" the bad note is token 2. In an array of note lines the count starts
    // again on each line. The "too long" row is 1000 beats at 20 a minute, 1000 * 60 / 20 = 3000
    // s. Lambdas called on the spot set fields that the builders take no argument for.
    const BadCase cases[] = {
        {"root", Json::array(), "expected an object"},
        {"no kind", Json{{"layers", Json::array({Layer()})}}, "kind: missing (required)"},
        {"kind", Json{{"kind", "song"}}, "kind: unknown kind 'song' (expected clip or tune)"},
        {"no layers", Json{{"kind", "clip"}}, "layers: missing (required)"},
        {"empty layers", Clip(Json::array()), "layers: must not be empty"},
        {"layers type", Clip(Json::object()), "layers: expected an array"},
        {"layer type", Clip(Json::array({Layer(), 3})), "layers[1]: expected an object"},
        {"freq type", withLayer("freq", "high"), "layers[1].freq: expected a number"},
        {"freq range", withLayer("freq", 0), "layers[1].freq: 0 is out of range [1, 20000]"},
        {"no freq", Clip(Json::array({Json{{"duration", 0.1}}})), "layers[0].freq: missing (required)"},
        {"no duration", Clip(Json::array({Json{{"freq", 300}}})),
         "layers[0].duration: missing (required)"},
        {"zero duration", withLayer("duration", 0), "layers[1].duration: must be greater than 0"},
        {"wave", withLayer("wave", "sqare"),
         "layers[1].wave: unknown wave 'sqare' (expected sine, square, triangle, saw or noise)"},
        {"misspelt field", withLayer("freqend", 300), "layers[1].freqend: unknown field"},
        {"sustain", withLayer("sustain", 1.5), "layers[1].sustain: 1.5 is out of range [0, 1]"},
        {"negative start", withLayer("start", -0.1), "layers[1].start: -0.1 is out of range [0, 60]"},
        {"via type", withLayer("freqVia", 500), "layers[1].freqVia: expected an array of numbers"},
        {"via point", withLayer("freqVia", Json::array({500, "x"})), "layers[1].freqVia[1]: expected a number"},
        {"via range", withLayer("freqVia", Json::array({0.5})), "layers[1].freqVia[0]: 0.5 is out of range [1, 20000]"},
        {"curve", withLayer("curve", "log"), "layers[1].curve: unknown curve 'log' (expected exp or linear)"},
        {"seed", withLayer("seed", -1), "layers[1].seed: expected a non-negative integer"},
        {"duty", withLayer("duty", 1), "layers[1].duty: 1 is out of range [0.05, 0.95]"},
        {"lowpass", withLayer("lowpass", 5), "layers[1].lowpass: 5 is out of range [20, 20000]"},
        {"loop type", [] { Json j = Clip(Json::array({Layer()})); j["loop"] = "yes"; return j; }(),
         "loop: expected true or false"},
        {"master volume", [] { Json j = Clip(Json::array({Layer()})); j["volume"] = 0; return j; }(),
         "volume: must be greater than 0"},
        {"length", [] { Json j = Clip(Json::array({Layer()})); j["length"] = -1; return j; }(),
         "length: -1 is out of range [0, 60]"},
        {"tune field in clip", [] { Json j = Clip(Json::array({Layer()})); j["tempo"] = 90; return j; }(),
         "tempo: unknown field"},
        {"no tempo", [] { Json j = Tune("C4:1"); j.erase("tempo"); return j; }(),
         "tempo: missing (required)"},
        {"note name", Tune("C5:1 H5:1"), "tracks[0].notes: token 2 'H5:1': unknown note name"},
        {"no beats", Tune("C5"), "tracks[0].notes: token 1 'C5': expected NAME:BEATS"},
        {"bad beats", Tune("| C5:x"), "tracks[0].notes: token 2 'C5:x': beats is not a number"},
        {"zero beats", Tune("C5:0"), "tracks[0].notes: token 1 'C5:0': beats must be in (0, 1000]"},
        {"midi range", Tune("128:1"), "tracks[0].notes: token 1 '128:1': MIDI number above 127"},
        {"only bars", Tune("| |"), "tracks[0].notes: no notes"},
        {"note line", [] { Json j = Tune("C4:1"); j["tracks"][0]["notes"] = {"C4:1", "D4:1 X:2"}; return j; }(),
         "tracks[0].notes[1]: token 2 'X:2': unknown note name"},
        {"notes type", [] { Json j = Tune("C4:1"); j["tracks"][0]["notes"] = 60; return j; }(),
         "tracks[0].notes: expected a string or an array of strings"},
        {"instrument field",
         [] { Json j = Tune("C4:1"); j["tracks"][0]["instrument"] = {{"freq", 300}}; return j; }(),
         "tracks[0].instrument.freq: unknown field"},
        {"instrument wave",
         [] { Json j = Tune("C4:1"); j["tracks"][0]["instrument"] = {{"wave", 2}}; return j; }(),
         "tracks[0].instrument.wave: expected a string"},
        {"too long", [] { Json j = Tune("C4:1000"); j["tempo"] = 20; return j; }(),
         "lasts 3000 s, longer than the 120 s allowed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.recipe), std::string(kFile) + ": " + c.message) << c.label;

    // The "freq type" row has already shown that this recipe is refused; here the field path is
    // checked on its own, as carried in the exception apart from the message.
    try {
        ParseSoundRecipe(withLayer("freq", "high"), kFile);
    } catch (const ContentError& e) {
        EXPECT_EQ(e.where, "layers[1].freq");
    }
}

TEST(SoundRecipeParse, DefaultsFillWhatALayerLeavesOut) {
    // The first layer leaves out all optional fields and shows the defaults, while the second sets
    // some and shows that they stay with their own layer.
    Json second = Layer();
    second["freq"] = 300;
    second["freqEnd"] = 600;
    second["curve"] = "linear";
    second["seed"] = 7;
    SoundRecipe r = ParseSoundRecipe(Clip(Json::array({Layer(), second})), kFile);
    ASSERT_EQ(r.kind, SoundRecipe::Kind::Clip);
    // An ASSERT, because the lines below index into the layers.
    ASSERT_EQ(r.layers.size(), 2u);
    EXPECT_FALSE(r.loop);
    EXPECT_DOUBLE_EQ(r.volume, 0.8);
    const SoundLayer& a = r.layers[0];
    EXPECT_DOUBLE_EQ(a.freqEnd, 440.0);  // no sweep unless asked
    EXPECT_EQ(a.curve, SweepCurve::Exponential);
    EXPECT_EQ(a.voice.wave, Waveform::Sine);
    EXPECT_DOUBLE_EQ(a.voice.sustain, 1.0);
    // Zero lies outside the [20, 20000] that a recipe may ask for, so it can stand for a lowpass
    // that was left out.
    EXPECT_DOUBLE_EQ(a.voice.lowpass, 0.0);
    EXPECT_EQ(a.seed, 0u);
    EXPECT_EQ(r.layers[1].seed, 7u);
    EXPECT_EQ(r.layers[1].curve, SweepCurve::Linear);
    EXPECT_DOUBLE_EQ(r.layers[1].freqEnd, 600.0);
}

TEST(SoundRecipeParse, TuneNotesAcceptNamesNumbersRestsAndBars) {
    Json j = Tune("");
    // The two lines are read as one sequence, and the bar adds no note, which leaves five entries.
    j["tracks"][0]["notes"] = {"C4:1 | F#5:0.5", "r:0.25 Bb3:2 69:1"};
    j["loop"] = true;
    j["tracks"][0]["instrument"] = {{"wave", "triangle"}, {"decay", 0.2}, {"sustain", 0.3}};
    SoundRecipe r = ParseSoundRecipe(j, kFile);
    ASSERT_EQ(r.kind, SoundRecipe::Kind::Tune);
    EXPECT_TRUE(r.loop);
    ASSERT_EQ(r.tracks.size(), 1u);
    const auto& notes = r.tracks[0].notes;
    ASSERT_EQ(notes.size(), 5u);
    // A rest is stored as -1 but keeps its beats. F#5 is 72 + 6 = 78, Bb3 is 48 + 11 - 1 = 58, and
    // a bare 69 is taken as the MIDI number itself.
    const int midi[] = {60, 78, -1, 58, 69};
    const double beats[] = {1, 0.5, 0.25, 2, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(notes[i].midi, midi[i]) << i;
        EXPECT_DOUBLE_EQ(notes[i].beats, beats[i]) << i;
    }
    EXPECT_EQ(r.tracks[0].instrument.wave, Waveform::Triangle);
    EXPECT_DOUBLE_EQ(r.tracks[0].instrument.sustain, 0.3);
}

TEST(SoundRecipeParse, NoteNames) {
    // A name maps to 12 * (octave + 1) plus its semitone, so A4 is 60 + 9 = 69. The accidental is
    // applied after the octave: Cb4 is 60 - 1 = 59, not a note of the octave above. Ab9 and G#9
    // both come to 128, past the MIDI limit of 127, and give -1, as do a missing octave, an
    // unknown letter and an empty name.
    const std::pair<const char*, int> cases[] = {
        {"A4", 69}, {"C4", 60}, {"c4", 60}, {"C#5", 73}, {"Bb3", 58}, {"Cb4", 59}, {"C-1", 0},
        {"G9", 127}, {"Ab9", -1}, {"G#9", -1}, {"H4", -1}, {"C", -1}, {"C#", -1},
        {"C44", -1}, {"", -1}, {"E#4", 65},
    };
    for (const auto& [name, midi] : cases) EXPECT_EQ(NoteNameToMidi(name), midi) << name;
}

TEST(SoundRecipeParse, DurationWithoutSynthesising) {
    // Ends at 0.5 + 0.25 = 0.75 s, while the plain layer listed after it ends at 0.1 s. The
    // duration is therefore the latest end, neither the sum nor the end of the last layer in the
    // list.
    Json late = Layer();
    late["start"] = 0.5;
    late["duration"] = 0.25;
    Json clip = Clip(Json::array({late, Layer()}));
    EXPECT_DOUBLE_EQ(RecipeDuration(ParseSoundRecipe(clip, kFile)), 0.75);
    clip["length"] = 1.5;  // a pause after the last layer
    EXPECT_DOUBLE_EQ(RecipeDuration(ParseSoundRecipe(clip, kFile)), 1.5);
    clip["length"] = 0.5;  // never cuts a layer short
    EXPECT_DOUBLE_EQ(RecipeDuration(ParseSoundRecipe(clip, kFile)), 0.75);

    // The longest track sets the length; rests count.
    Json t = Tune("C4:1 r:1 E4:2");  // 4 beats
    t["tracks"].push_back({{"notes", "C3:1 C3:1"}});
    t["tempo"] = 150;
    // A beat is 60 / 150 = 0.4 s, so the first track lasts 1.6 s and the added one only 0.8 s.
    EXPECT_DOUBLE_EQ(RecipeDuration(ParseSoundRecipe(t, kFile)), 4 * 60.0 / 150.0);
}

TEST(SoundRecipeLoad, FileProblemsNameThePath) {
    const std::string missing = ::testing::TempDir() + "no_such_sound.json";
    try {
        LoadSoundRecipe(missing);
        // FAIL returns from the test, so a missing file that loads without an exception is
        // reported here.
        FAIL() << "accepted a missing file";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), missing + ": cannot be read");
    }

    // Text that is not JSON, and JSON the parser refuses past the grammar:
    // a number no double holds is out_of_range, not a parse error.
    const std::string broken = ::testing::TempDir() + "broken_sound.json";
    for (const char* text : {"{ \"kind\": \"clip\", ", "{ \"kind\": \"clip\", \"volume\": 1e400 }"}) {
        SCOPED_TRACE(text);
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // it is loaded. Opening it again in the next round discards the earlier text.
        std::ofstream(broken) << text;
        try {
            LoadSoundRecipe(broken);
            FAIL() << "accepted broken JSON";
        } catch (const ContentError& e) {
            // Only the start of the message is fixed; whatever follows "not valid JSON" may vary.
            EXPECT_EQ(std::string(e.what()).rfind(broken + ": not valid JSON", 0), 0u) << e.what();
        }
    }
    std::remove(broken.c_str());
}

}  // namespace
}  // namespace wl
