/*
 * Reads sound recipes from JSON and refuses anything malformed with a ContentError that names the
 * file and the member. LoadSoundRecipes goes through a folder, LoadSoundRecipe parses one file,
 * and ParseSoundRecipe checks the members and builds either a clip made of layers or a tune made
 * of tracks. The small Read functions share a Reader that tracks the path into the document.
 * RecipeDuration and RecipeSampleCount then derive the length, which the parser limits and which
 * the audio devices and the synthesizer use.
 */
#include "engine/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <nlohmann/json.hpp>

namespace wl {
namespace {

using Json = nlohmann::ordered_json;

// Carries the file name and the path of the member being read, so that every refusal
// names both without each check having to build the string.
class Reader {
public:
    Reader(const std::string& file, std::string path) : file_(file), path_(std::move(path)) {}

    Reader Member(const std::string& name) const {
        // At the root the path is empty, so no leading dot is added. Nested calls build paths such
        // as layers[2].freq.
        return Reader(file_, path_.empty() ? name : path_ + "." + name);
    }
    Reader Index(std::size_t i) const {
        return Reader(file_, path_ + "[" + std::to_string(i) + "]");
    }

    [[noreturn]] void Fail(const std::string& message) const {
        throw ContentError(file_, path_, message);
    }

    const std::string& path() const { return path_; }

private:
    // Only a reference, so the file name must outlive every Reader derived from the root one.
    const std::string& file_;
    std::string path_;
};

std::string Describe(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

void RequireObject(const Json& j, const Reader& at) {
    if (!j.is_object()) at.Fail("expected an object");
}

// Unknown members are refused: a misspelt "freqend" would otherwise silently fall back
// to the default and the designer would never learn why the sweep does nothing.
void RejectUnknown(const Json& j, const Reader& at, std::initializer_list<const char*> known) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) at.Member(it.key()).Fail("unknown field");
    }
}

// Both limits are inclusive and apply only to a value that is present. The fallback is returned
// unchecked, so it may lie outside the range to mean that the feature is off.
double ReadNumber(const Json& obj, const char* name, const Reader& at, double fallback,
                  double lo, double hi, bool required = false) {
    Reader field = at.Member(name);
    auto it = obj.find(name);
    if (it == obj.end()) {
        if (required) field.Fail("missing (required)");
        return fallback;
    }
    if (!it->is_number()) field.Fail("expected a number");
    double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
        field.Fail(Describe(v) + " is out of range [" + Describe(lo) + ", " + Describe(hi) +
                   "]");
    return v;
}

double ReadPositive(const Json& obj, const char* name, const Reader& at, double fallback,
                    double hi, bool required = false) {
    // ReadNumber lets 0 through as the lower limit and the check below refuses it. Unlike there,
    // the fallback is tested too, so an optional field needs a positive one.
    double v = ReadNumber(obj, name, at, fallback, 0.0, hi, required);
    if (v <= 0.0) at.Member(name).Fail("must be greater than 0");
    return v;
}

std::string ReadString(const Json& obj, const char* name, const Reader& at,
                       const std::string& fallback, bool required = false) {
    Reader field = at.Member(name);
    auto it = obj.find(name);
    if (it == obj.end()) {
        if (required) field.Fail("missing (required)");
        return fallback;
    }
    if (!it->is_string()) field.Fail("expected a string");
    return it->get<std::string>();
}

// Must match what ReadVoice reads: a field read there but not listed here would be refused as
// unknown, and one listed but not read would be silently ignored.
const char* const kVoiceFields[] = {"wave",   "attack", "decay",   "sustain",     "release",
                                    "volume", "duty",   "lowpass", "vibratoRate", "vibratoDepth"};

bool IsVoiceField(const std::string& key) {
    for (const char* k : kVoiceFields)
        if (key == k) return true;
    return false;
}

// Does not look for unknown members, because a layer holds more fields than an instrument; each
// caller checks its own set first. Fields left out keep the defaults of SoundVoice or the
// fallbacks given here.
SoundVoice ReadVoice(const Json& obj, const Reader& at) {
    SoundVoice v;
    std::string wave = ReadString(obj, "wave", at, "sine");
    if (wave == "sine") v.wave = Waveform::Sine;
    else if (wave == "square") v.wave = Waveform::Square;
    else if (wave == "triangle") v.wave = Waveform::Triangle;
    else if (wave == "saw") v.wave = Waveform::Saw;
    else if (wave == "noise") v.wave = Waveform::Noise;
    else
        at.Member("wave").Fail("unknown wave '" + wave +
                               "' (expected sine, square, triangle, saw or noise)");
    v.attack = ReadNumber(obj, "attack", at, v.attack, 0.0, 60.0);
    v.decay = ReadNumber(obj, "decay", at, v.decay, 0.0, 60.0);
    v.sustain = ReadNumber(obj, "sustain", at, v.sustain, 0.0, 1.0);
    v.release = ReadNumber(obj, "release", at, v.release, 0.0, 60.0);
    v.volume = ReadNumber(obj, "volume", at, v.volume, 0.0, 1.0);
    v.duty = ReadNumber(obj, "duty", at, v.duty, 0.05, 0.95);
    // The fallback 0 means no filter, although a written value must be at least 20.
    v.lowpass = ReadNumber(obj, "lowpass", at, 0.0, 20.0, 20000.0);
    v.vibratoRate = ReadNumber(obj, "vibratoRate", at, 0.0, 0.0, 50.0);
    // In semitones either way: the synthesizer multiplies the pitch by 2^(depth / 12 * sin), so 12
    // swings a full octave up and down.
    v.vibratoDepth = ReadNumber(obj, "vibratoDepth", at, 0.0, 0.0, 12.0);
    return v;
}

SoundLayer ReadLayer(const Json& obj, const Reader& at, std::size_t index) {
    RequireObject(obj, at);
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string& k = it.key();
        if (!IsVoiceField(k) && k != "freq" && k != "freqEnd" && k != "freqVia" && k != "curve" && k != "start" &&
            k != "duration" && k != "seed")
            at.Member(k).Fail("unknown field");
    }
    SoundLayer layer;
    layer.voice = ReadVoice(obj, at);
    // The lower limit of 1 Hz matters for the exponential curve, which divides one pitch by the
    // one before it.
    layer.freq = ReadNumber(obj, "freq", at, 0.0, 1.0, 20000.0, true);
    // Without freqEnd the sweep ends where it began, which gives a steady pitch unless freqVia
    // adds points.
    layer.freqEnd = ReadNumber(obj, "freqEnd", at, layer.freq, 1.0, 20000.0);
    // Points the pitch passes through between freq and freqEnd, spaced evenly in time. With freq
    // 200, freqVia [800] and freqEnd 400 it reaches 800 halfway; on the exponential curve it is at
    // 400 after a quarter of the duration.
    if (auto via = obj.find("freqVia"); via != obj.end()) {
        Reader va = at.Member("freqVia");
        if (!via->is_array()) va.Fail("expected an array of numbers");
        for (std::size_t i = 0; i < via->size(); ++i) {
            Reader ea = va.Index(i);
            if (!(*via)[i].is_number()) ea.Fail("expected a number");
            double hz = (*via)[i].get<double>();
            if (!(hz >= 1.0 && hz <= 20000.0))
                ea.Fail(Describe(hz) + " is out of range [1, 20000]");
            layer.freqVia.push_back(hz);
        }
    }
    std::string curve = ReadString(obj, "curve", at, "exp");
    if (curve == "exp") layer.curve = SweepCurve::Exponential;
    else if (curve == "linear") layer.curve = SweepCurve::Linear;
    else at.Member("curve").Fail("unknown curve '" + curve + "' (expected exp or linear)");
    layer.start = ReadNumber(obj, "start", at, 0.0, 0.0, 60.0);
    layer.duration = ReadPositive(obj, "duration", at, 0.0, 60.0, true);
    auto seed = obj.find("seed");
    if (seed == obj.end()) {
        // Falling back to the layer's position gives noise layers without a seed different noise,
        // and the same noise on every run.
        layer.seed = static_cast<uint32_t>(index);
    } else {
        // Unsigned values too large for int64_t turn negative in the conversion, so the first
        // comparison refuses them. A number written as 1e3 is a float in JSON and is refused as
        // well.
        if (!seed->is_number_integer() || seed->get<int64_t>() < 0 ||
            seed->get<int64_t>() > 0xFFFFFFFFll)
            at.Member("seed").Fail("expected a non-negative integer");
        layer.seed = static_cast<uint32_t>(seed->get<int64_t>());
    }
    return layer;
}

// Parses tokens parted by white space, such as "C4:1 | r:0.5 67:2": middle C for one beat, half a
// beat of rest, then MIDI note 67 for two beats. Notes are appended, so several lines join into
// one track.
void ReadNoteLine(const std::string& text, const Reader& field, std::vector<TuneNote>& notes) {
    std::istringstream in(text);
    std::string token;
    std::size_t count = 0;
    while (in >> token) {
        ++count;
        // Bar lines are only for the reader's eye, but they count as tokens in the position an
        // error reports.
        if (token == "|") continue;
        auto fail = [&](const std::string& why) {
            field.Fail("token " + std::to_string(count) + " '" + token + "': " + why);
        };
        auto colon = token.find(':');
        if (colon == std::string::npos) fail("expected NAME:BEATS");
        std::string name = token.substr(0, colon);
        std::string beatsText = token.substr(colon + 1);
        TuneNote note;
        // A rest is stored as midi -1, which the synthesizer skips while still moving time
        // forward. NoteNameToMidi returns the same value for a bad name, so rests have to be
        // recognised before it is called.
        if (name == "r") {
            note.midi = -1;
        } else if (!name.empty() && std::all_of(name.begin(), name.end(),
                                                [](char c) { return c >= '0' && c <= '9'; })) {
            // The length is checked first, so stoi sees at most three digits and cannot overflow.
            if (name.size() > 3 || std::stoi(name) > 127) fail("MIDI number above 127");
            note.midi = std::stoi(name);
        } else {
            note.midi = NoteNameToMidi(name);
            if (note.midi < 0) fail("unknown note name");
        }
        char* end = nullptr;
        note.beats = std::strtod(beatsText.c_str(), &end);
        // strtod must consume the whole text, so "C4:1x" and "C4:1:2" are refused. The empty case
        // needs its own test because there the end pointer also stands at the terminator.
        if (beatsText.empty() || *end != '\0' || !std::isfinite(note.beats))
            fail("beats is not a number");
        if (note.beats <= 0.0 || note.beats > 1000.0) fail("beats must be in (0, 1000]");
        notes.push_back(note);
    }
}

// Notes come as one string or, so that a long tune can keep a bar or two per line, as an
// array of strings played one after the other.
std::vector<TuneNote> ReadNotes(const Json& obj, const Reader& at) {
    Reader field = at.Member("notes");
    auto it = obj.find("notes");
    if (it == obj.end()) field.Fail("missing (required)");
    std::vector<TuneNote> notes;
    if (it->is_string()) {
        ReadNoteLine(it->get<std::string>(), field, notes);
    } else if (it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_string()) field.Index(i).Fail("expected a string");
            // Each string has its own Reader and token count, so an error points at the right
            // array element.
            ReadNoteLine((*it)[i].get<std::string>(), field.Index(i), notes);
        }
    } else {
        field.Fail("expected a string or an array of strings");
    }
    // Catches text with nothing but spaces or bar lines, and an empty array. A track holding only
    // rests passes.
    if (notes.empty()) field.Fail("no notes");
    return notes;
}

TuneTrack ReadTrack(const Json& obj, const Reader& at) {
    RequireObject(obj, at);
    RejectUnknown(obj, at, {"instrument", "notes"});
    TuneTrack track;
    // The instrument is optional; without it the track keeps the default voice of TuneTrack.
    auto inst = obj.find("instrument");
    if (inst != obj.end()) {
        Reader ia = at.Member("instrument");
        RequireObject(*inst, ia);
        for (auto it = inst->begin(); it != inst->end(); ++it)
            if (!IsVoiceField(it.key())) ia.Member(it.key()).Fail("unknown field");
        track.instrument = ReadVoice(*inst, ia);
    }
    track.notes = ReadNotes(obj, at);
    return track;
}

// Returns a reference into obj, so the JSON value must stay alive while the array is used.
const Json& RequireArray(const Json& obj, const char* name, const Reader& at) {
    Reader field = at.Member(name);
    auto it = obj.find(name);
    if (it == obj.end()) field.Fail("missing (required)");
    if (!it->is_array()) field.Fail("expected an array");
    if (it->empty()) field.Fail("must not be empty");
    return *it;
}

constexpr double kMaxDuration = 120.0;

}  // namespace

// Reads a letter in either case, an optional # or b, and an octave of one digit with an optional
// minus. "C4" gives (4 + 1) * 12 + 0 = 60, and "Bb3" gives 4 * 12 + 10 = 58. Anything else returns
// -1, as do notes outside 0 to 127: "G9" is 127, but "G#9" is refused.
int NoteNameToMidi(const std::string& name) {
    if (name.size() < 2) return -1;
    // Semitones above C, because the octave number changes at C and not at A.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = name[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') { ++semitone; ++i; }
    else if (name[i] == 'b') { --semitone; ++i; }
    // A name that ends after its accidental, such as "C#", has no octave; returning here also
    // keeps the reads of name[i] below in bounds.
    if (i >= name.size()) return -1;
    bool negative = false;
    if (name[i] == '-') { negative = true; ++i; }
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
    int octave = (name[i] - '0') * (negative ? -1 : 1);
    int midi = (octave + 1) * 12 + semitone;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

SoundRecipe ParseSoundRecipe(const nlohmann::ordered_json& json, const std::string& file) {
    Reader root(file, "");
    RequireObject(json, root);
    SoundRecipe recipe;
    // The kind is read first because it decides which other members are allowed: "tempo" in a clip
    // or "layers" in a tune is an unknown field.
    std::string kind = ReadString(json, "kind", root, "", true);
    if (kind == "clip") {
        recipe.kind = SoundRecipe::Kind::Clip;
        RejectUnknown(json, root, {"kind", "volume", "loop", "comment", "length", "layers"});
    } else if (kind == "tune") {
        recipe.kind = SoundRecipe::Kind::Tune;
        RejectUnknown(json, root, {"kind", "volume", "loop", "comment", "tempo", "tracks"});
    } else {
        root.Member("kind").Fail("unknown kind '" + kind + "' (expected clip or tune)");
    }
    recipe.volume = ReadPositive(json, "volume", root, recipe.volume, 1.0);
    if (auto it = json.find("loop"); it != json.end()) {
        if (!it->is_boolean()) root.Member("loop").Fail("expected true or false");
        recipe.loop = it->get<bool>();
    }
    // The comment is checked for its type and then dropped; the recipe does not keep it.
    if (auto it = json.find("comment"); it != json.end() && !it->is_string())
        root.Member("comment").Fail("expected a string");

    if (recipe.kind == SoundRecipe::Kind::Clip) {
        // Read only when present, since the fallback 0.0 would be refused by ReadPositive.
        if (json.contains("length")) recipe.length = ReadPositive(json, "length", root, 0.0, 60.0);
        const Json& layers = RequireArray(json, "layers", root);
        Reader la = root.Member("layers");
        for (std::size_t i = 0; i < layers.size(); ++i)
            recipe.layers.push_back(ReadLayer(layers[i], la.Index(i), i));
    } else {
        // The lower limit also keeps RecipeDuration from dividing by zero.
        recipe.tempo = ReadNumber(json, "tempo", root, 0.0, 20.0, 400.0, true);
        const Json& tracks = RequireArray(json, "tracks", root);
        Reader ta = root.Member("tracks");
        for (std::size_t i = 0; i < tracks.size(); ++i)
            recipe.tracks.push_back(ReadTrack(tracks[i], ta.Index(i)));
    }
    // A bound on the total keeps one typo ("beats": 4000) from allocating minutes of audio.
    double duration = RecipeDuration(recipe);
    if (duration > kMaxDuration)
        root.Fail("lasts " + Describe(duration) + " s, longer than the " +
                  Describe(kMaxDuration) + " s allowed");
    return recipe;
}

SoundRecipe LoadSoundRecipe(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "", "cannot be read");
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        // Not only parse errors: a number past a double's range ("1e400") is out_of_range.
        throw ContentError(path, "", std::string("not valid JSON: ") + e.what());
    }
    // Outside the try block, so the errors that name a member reach the caller unchanged.
    return ParseSoundRecipe(json, path);
}

// Names each recipe after its file without the extension, so jump.json becomes "jump". Subfolders
// are not searched, and the first bad recipe throws, so the caller gets either the whole folder or
// nothing.
std::vector<std::pair<std::string, SoundRecipe>> LoadSoundRecipes(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw ContentError(folder, "", "no such sound folder");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the result, and which bad file is reported
    // first, the same on every run.
    std::sort(files.begin(), files.end());
    std::vector<std::pair<std::string, SoundRecipe>> out;
    for (const auto& f : files) out.emplace_back(f.stem().string(), LoadSoundRecipe(f.string()));
    return out;
}

double RecipeDuration(const SoundRecipe& recipe) {
    if (recipe.kind == SoundRecipe::Kind::Clip) {
        // length can extend a clip with silence but never cuts a layer short: with length 1.0 and
        // a layer starting at 0.5 for 0.8 s, the clip lasts 1.3 s.
        double end = recipe.length;
        for (const auto& l : recipe.layers) end = std::max(end, l.start + l.duration);
        return end;
    }
    double beats = 0.0;
    // Tracks start together, so the longest one sets the length, with rests counted like notes.
    // Eight beats at tempo 120 last 8 * 60 / 120 = 4 s.
    for (const auto& t : recipe.tracks) {
        double b = 0.0;
        for (const auto& n : t.notes) b += n.beats;
        beats = std::max(beats, b);
    }
    return beats * 60.0 / recipe.tempo;
}

// Synthesize sizes its mix buffer with this count, so 1.3 s at 44100 Hz gives 57330 mono samples.
// A rate of zero or less gives an empty sound.
std::size_t RecipeSampleCount(const SoundRecipe& recipe, int sampleRate) {
    if (sampleRate <= 0) return 0;
    return static_cast<std::size_t>(std::llround(RecipeDuration(recipe) * sampleRate));
}

}  // namespace wl
