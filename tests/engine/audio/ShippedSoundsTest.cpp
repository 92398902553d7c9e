/*
 * Checks the recipes in the game's own sounds folder: that the needed names exist, that each
 * recipe renders within level and length limits, that effects stand above the looping music, and
 * that INDEX.md agrees with the recipes. The tests share one map from Shipped(), loaded on first
 * use, and render through Synthesize where they need samples. A name starting with music_ is held
 * to the music limits and other names to the effect limits, so the prefix decides which rules a
 * new sound must meet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/SoundRecipe.h"

namespace wl {
namespace {

const std::string kSounds = std::string(WINDLOFT_ASSETS_DIR) + "/sounds";

const std::map<std::string, SoundRecipe>& Shipped() {
    // Built on the first call and not before main, so an exception from loading fails the test
    // that asked for the recipes.
    static const std::map<std::string, SoundRecipe> all = [] {
        std::map<std::string, SoundRecipe> m;
        for (auto& [name, r] : LoadSoundRecipes(kSounds)) m.emplace(name, std::move(r));
        return m;
    }();
    return all;
}

// Writes mono 16-bit PCM. The numbers go out as they lie in memory, which is what RIFF expects on
// a little-endian host.
void WriteWav(const std::string& path, const std::vector<int16_t>& s, int rate) {
    std::ofstream o(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    // The RIFF size counts what follows its own field: 36 header bytes plus the samples. 100
    // samples make 200 data bytes and a size of 236.
    o.write("RIFF", 4); u32(36 + bytes); o.write("WAVEfmt ", 8);
    // Chunk length, PCM format, one channel, rate, bytes per second (88200 at 44100 Hz), bytes per
    // frame, bits per sample.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    o.write("data", 4); u32(bytes);
    o.write(reinterpret_cast<const char*>(s.data()), bytes);
}

TEST(ShippedSounds, EverySoundTheGameNamesIsThere) {
    const char* const needed[] = {
        "jump", "blow", "dead", "ah", "ohyeah", "eatshit", "drop", "slip", "trip",
        "countdown_tick", "countdown_go", "music_level1", "music_level2", "music_finish",
        "shoe_hit", "girl_anger", "coin", "coin_bomb", "explode", "wave_hit", "bird", "swarm",
        "cat_meow", "mercy", "ufo", "witch", "flymouse", "apple", "gas", "sword", "dog_bark",
        "forest_dog", "ball_wave", "spring", "sandworm", "car_engine", "crash", "tyre",
        "dropping", "kiss", "giant_step", "blind", "click", "next_words", "gem", "achievement",
        "rebirth",
    };
    // A plain EXPECT reports all missing names in one run; the at() calls below throw if their
    // name is absent.
    for (const char* n : needed) EXPECT_TRUE(Shipped().count(n)) << n;
    EXPECT_TRUE(Shipped().at("music_level1").loop);
    EXPECT_TRUE(Shipped().at("music_level2").loop);
    EXPECT_FALSE(Shipped().at("music_finish").loop);
}

// Audible, never clipped or flat-topped, starting and ending in silence so that neither a
// restart nor a loop clicks, and short where the game waits on them.
TEST(ShippedSounds, RenderCleanly) {
    const int rate = 44100;
    // Set to an existing folder, this keeps each rendered sound as a WAV for listening; the folder
    // is not created here.
    const char* dump = std::getenv("WINDLOFT_SOUND_WAV_DIR");
    for (const auto& [name, recipe] : Shipped()) {
        SCOPED_TRACE(name);
        auto s = Synthesize(recipe, rate);
        ASSERT_FALSE(s.empty());
        int peak = 0;
        for (int16_t x : s) peak = std::max(peak, std::abs(int(x)));
        EXPECT_GT(peak, 32767 / 8) << "too quiet";
        EXPECT_LE(peak, 32767);
        EXPECT_EQ(std::count(s.begin(), s.end(), int16_t(-32768)), 0);
        // Counts samples within one step of the peak on either side. A rounded wave touches its
        // top briefly, while a clipped one stays there for long runs.
        long atPeak = std::count_if(s.begin(), s.end(), [&](int16_t x) { return std::abs(int(x)) >= peak - 1; });
        EXPECT_LT(atPeak, 50) << "flat-topped";
        EXPECT_LT(std::abs(int(s.front())), 1500);
        EXPECT_LT(std::abs(int(s.back())), 1500);

        const double d = RecipeDuration(recipe);
        if (name.rfind("music_", 0) == 0) {
            EXPECT_GE(d, 5.0);
            EXPECT_LE(d, 30.0);
        } else {
            EXPECT_LE(d, 2.5) << "a one-shot the game may wait on";
        }
        if (dump) WriteWav(std::string(dump) + "/" + name + ".wav", s, rate);
    }
}

// Two 2-pole high-pass sections at `hz`: what lies above it, at 24 dB per octave.
std::vector<double> Above(const std::vector<int16_t>& s, double hz, int rate) {
    std::vector<double> x(s.begin(), s.end());
    // These Q values split a fourth-order Butterworth filter into two sections. The second pass
    // filters the output of the first, because x is rewritten in place.
    for (double q : {0.5412, 1.3066}) {
        const double w = 2 * 3.14159265358979 * hz / rate, c = std::cos(w), a = std::sin(w) / (2 * q), a0 = 1 + a;
        const double b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, a1 = -2 * c / a0, a2 = (1 - a) / a0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            const double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            // The input must be saved in x1 before v is overwritten below, or the filter would
            // feed on its own output.
            x2 = x1; x1 = v; y2 = y1; y1 = y;
            v = y;
        }
    }
    return x;
}

template <class V> double Rms(const V& v) {
    double e = 0;
    for (auto x : v) e += double(x) * double(x);
    // An effect with no sample above the threshold gives 0 here and so fails the loudness
    // comparison instead of dividing by zero.
    return v.empty() ? 0 : std::sqrt(e / v.size());
}

// The music is soft: almost nothing above 8 kHz, where a raw square's buzz lives; and every
// effect sounds louder than the loudest level loop even at full music volume (the levels play
// their loop quieter still), so it is heard over it. The finish fanfare plays on its own.
TEST(ShippedSounds, MusicIsMellowAndEffectsSitAboveIt) {
    const int rate = 44100;
    double loudestMusic = 0;
    for (const auto& [name, recipe] : Shipped()) {
        if (name.rfind("music_", 0) != 0) continue;
        SCOPED_TRACE(name);
        const auto s = Synthesize(recipe, rate);
        const double share = Rms(Above(s, 8000, rate)) / Rms(s);
        EXPECT_LT(share, 0.005) << "share of RMS above 8 kHz";
        // This loop has to finish before the effects are compared. A non-looping tune is held to
        // the 8 kHz limit but does not raise the bar for effects.
        if (recipe.loop) loudestMusic = std::max(loudestMusic, Rms(s));
    }
    for (const auto& [name, recipe] : Shipped()) {
        if (name.rfind("music_", 0) == 0) continue;
        SCOPED_TRACE(name);
        const auto s = Synthesize(recipe, rate);
        // Over the part that sounds: a call with a long pause after it is as loud as it sounds.
        std::vector<int16_t> sounding;
        for (int16_t x : s)
            if (std::abs(int(x)) > 300) sounding.push_back(x);
        EXPECT_GT(Rms(sounding), loudestMusic * 1.1) << "not above the music";
    }
}

TEST(ShippedSounds, IndexListsEveryRecipeWithItsDuration) {
    std::ifstream in(kSounds + "/INDEX.md");
    ASSERT_TRUE(in) << "no INDEX.md";
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, std::string> listed;  // name -> duration cell
    std::string line;
    while (std::getline(text, line)) {
        // A separator row must start "|---", since "| ---" would pass this test and be listed as a
        // sound.
        if (line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        // Without its leading bar, "| coin | x | 0.30 s |" splits into coin, x and 0.30 s, which
        // puts the duration in cells[2].
        std::stringstream row(line.substr(1));
        std::string cell;
        while (std::getline(row, cell, '|')) {
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        if (cells.size() >= 3 && cells[0] != "name") listed[cells[0]] = cells[2];
    }
    for (const auto& [name, recipe] : Shipped()) {
        char want[32];
        // The cell is compared as text, so 0.5 s has to be listed as "0.50 s".
        std::snprintf(want, sizeof want, "%.2f s", RecipeDuration(recipe));
        ASSERT_TRUE(listed.count(name)) << name << " missing from INDEX.md";
        EXPECT_EQ(listed[name], want) << name;
    }
    for (const auto& [name, cell] : listed) EXPECT_TRUE(Shipped().count(name)) << name << " has no recipe";
}

}  // namespace
}  // namespace wl
