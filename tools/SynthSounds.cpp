// Builds the game's sound effects, music loops and voice lines from recipes, so the repository
// carries no recorded audio and nothing is downloaded. An effect recipe (tools/sounds.json) is a
// list of layers (tone, sweep, noise) with an envelope, or a note pattern for loops. A voice
// recipe (tools/voices.json) is a line of text spoken by espeak-ng and then put through a chain
// of effects (the station girl's loudspeaker, a zombie's growl, a lower pitch); the station
// names are spoken from the station list. Without espeak-ng a voice is a formant babble of the
// same syllables, so the build never fails for want of it. The output is 16-bit mono WAV, one
// file per recipe, named after it. A recipe with a field or an effect the tool does not know
// fails the build with the recipe's name and the field.
//
//   synth_sounds <sounds.json> <output folder> [--voices voices.json --stations stations.json]
//                [--espeak path-to-espeak-ng]
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <set>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns recipes into samples, held as doubles around -1 to 1 at this one rate, and writes each
// result through writeWav. Effects are mixed by renderLayer, either straight from their layers or
// from layers that renderPattern makes out of notes. Voices go through renderVoice, which takes
// speech from speak or else from babble, fades it and runs the chain of effects. A faulty recipe
// is thrown as RecipeError, gets the file's name in run and ends the program in main.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A linear congruential generator: the same starting state gives the same sequence, so a sound
// comes out the same in each build.
struct Noise {
    std::uint32_t state = 12345;
    double next() {
        // Relies on unsigned arithmetic wrapping at 32 bits.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 0 to 16777215; dividing by 8388608 and taking off 1 gives
        // -1 up to just below 1.
        return (static_cast<double>(state >> 8) / 8388608.0) - 1.0;
    }
};

// Straight ramps up and down, and the lower one wins where they overlap. With length 0.2, attack
// 0.005 and release 0.12 the value is 0.5 at 0.0025 s, 1 in the middle and 0.5 again at 0.14 s.
// Outside the sound it is 0.
double envelope(double t, double length, double attack, double release) {
    if (t < 0 || t > length) return 0;
    double e = 1;
    if (attack > 0 && t < attack) e = t / attack;
    if (release > 0 && t > length - release) e = std::min(e, (length - t) / release);
    return e;
}

// The phase counts whole cycles, not radians, and only its fraction matters. The triangle starts
// at 1, reaches -1 at half a cycle and returns. A shape not listed here falls through to the sine.
double wave(const std::string& shape, double phase) {
    const double p = phase - std::floor(phase);
    if (shape == "square") return p < 0.5 ? 1.0 : -1.0;
    if (shape == "saw") return 2.0 * p - 1.0;
    if (shape == "triangle") return 4.0 * std::fabs(p - 0.5) - 1.0;
    return std::sin(2 * kPi * p);
}

// Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz.
double noteFrequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Adds its sound to what the buffer already holds, so layers may overlap freely. The noise
// generator is shared by the layers of a recipe, so reordering noise layers changes their samples.
void renderLayer(const nlohmann::json& layer, std::vector<double>& out, Noise& noise) {
    const std::string type = layer.value("type", "tone");
    const double start = layer.value("start", 0.0);
    const double length = layer.value("length", 0.2);
    const double attack = layer.value("attack", 0.005);
    const double release = layer.value("release", length * 0.6);
    const double gain = layer.value("gain", 0.5);
    const double f0 = layer.value("freq", 440.0);
    // Without an end frequency the pitch stays level.
    const double f1 = layer.value("freqEnd", f0);
    const std::string shape = layer.value("shape", "sine");
    const double vibrato = layer.value("vibrato", 0.0);
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    const std::size_t count = static_cast<std::size_t>(length * kRate);
    // Only ever grows the buffer; a layer that ends early must not cut off a longer one rendered
    // before it.
    if (out.size() < first + count) out.resize(first + count, 0.0);
    double phase = 0;
    double low = 0;
    const double lowpass = layer.value("lowpass", 1.0); // 0..1, 1 = no filtering
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = length > 0 ? t / length : 0;
        // Sweeps by equal ratios, which sounds even to the ear: from 200 to 800 Hz the halfway
        // point is 400, not 500.
        double f = f0 * std::pow(f1 / f0, k);
        // The recipe sets how many times a second the pitch sways; the depth is fixed at 3
        // percent, so 440 Hz moves between about 427 and 453.
        if (vibrato > 0) f *= 1.0 + 0.03 * std::sin(2 * kPi * vibrato * t);
        double s;
        if (type == "noise") {
            s = noise.next();
        } else {
            // The phase is summed sample by sample, not computed as f * t, so the wave stays
            // unbroken while f changes.
            phase += f / kRate;
            s = wave(shape, phase);
        }
        // A one-pole filter: at 1 the output is the input itself, at 0.3 it moves 30 percent of
        // the way to each new sample, which dulls the sound.
        low += (s - low) * lowpass;
        out[first + i] += low * gain * envelope(t, length, attack, release);
    }
}

// Lays the notes end to end and repeats the row. An entry with neither a note nor a drum still
// uses up its beats, which makes it a rest.
void renderPattern(const nlohmann::json& recipe, std::vector<double>& out, Noise& noise) {
    // Seconds per beat: a tempo of 120 gives 0.5.
    const double beat = 60.0 / recipe.value("tempo", 120.0);
    const std::string shape = recipe.value("shape", "triangle");
    const double gain = recipe.value("gain", 0.25);
    const int bars = recipe.value("repeat", 1);
    const auto& notes = recipe["notes"];
    double length = 0;
    for (const auto& n : notes)
        length += n.value("beats", 1.0) * beat;
    for (int r = 0; r < bars; ++r) {
        // Each round starts from its number times the length, so rounding does not pile up over
        // many repeats.
        double t = r * length;
        for (const auto& n : notes) {
            const double dur = n.value("beats", 1.0) * beat;
            if (n.contains("note")) {
                // The tone fills 95 percent of its time, leaving a small gap that keeps repeated
                // notes apart.
                nlohmann::json layer = {{"type", "tone"},
                                        {"shape", shape},
                                        {"start", t},
                                        {"length", dur * 0.95},
                                        {"freq", noteFrequency(n["note"].get<int>())},
                                        {"gain", gain},
                                        {"attack", 0.01},
                                        {"release", dur * 0.5}};
                renderLayer(layer, out, noise);
            }
            if (n.value("drum", false)) {
                // The hit starts with the note and takes no time of its own; only the beats move t
                // on.
                nlohmann::json hit = {{"type", "noise"},    {"start", t},     {"length", 0.08},
                                      {"gain", gain * 0.8}, {"lowpass", 0.3}, {"release", 0.07}};
                renderLayer(hit, out, noise);
            }
            t += dur;
        }
    }
    // Trims the tail of a last hit and pads the gap after a last note, so the loop has its exact
    // length. Two rounds of four beats at tempo 120 give 4 s, or 88200 samples.
    out.resize(static_cast<std::size_t>(bars * length * kRate), 0.0);
}

bool writeWav(const std::filesystem::path& path, const std::vector<double>& samples) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    // Writes the number as it lies in memory, which matches the little-endian WAV format on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of WAVE, 24 of the format chunk and 8 of
    // the data header make 36, plus the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: plain PCM, one channel, the rate, bytes per second, 2
    // bytes per sample and 16 bits.
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::fabs(s));
    // Only a mix louder than 0.95 is turned down, so quieter recipes keep the loudness their gain
    // asks for. A peak of 1.9 gives a scale of 0.5.
    const double scale = peak > 0.95 ? 0.95 / peak : 1.0;
    for (double s : samples) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s * scale, -1.0, 1.0) * 32767.0));
        f.write(reinterpret_cast<const char*>(&v), 2);
    }
    return static_cast<bool>(f);
}


// ---- checking recipes

struct RecipeError {
    std::string message;
};

// Checks names, not the types of values. A value of the wrong type surfaces later as an exception
// of the JSON library, which main also catches.
void checkFields(const nlohmann::json& object, const std::set<std::string>& known, const std::string& where) {
    if (!object.is_object()) throw RecipeError{where + ": expected an object"};
    for (const auto& [key, value] : object.items())
        if (!known.count(key)) throw RecipeError{where + "." + key + ": unknown field"};
}

void checkEffectRecipe(const std::string& name, const nlohmann::json& recipe) {
    const std::string where = "sounds." + name;
    checkFields(recipe, {"layers", "notes", "tempo", "shape", "gain", "repeat"}, where);
    if (recipe.contains("layers")) {
        if (!recipe["layers"].is_array()) throw RecipeError{where + ".layers: expected an array"};
        int i = 0;
        for (const auto& layer : recipe["layers"])
            checkFields(layer, {"type", "start", "length", "attack", "release", "gain", "freq", "freqEnd", "shape",
                                "vibrato", "lowpass"},
                        where + ".layers[" + std::to_string(i++) + "]");
    } else if (recipe.contains("notes")) {
        if (!recipe["notes"].is_array()) throw RecipeError{where + ".notes: expected an array"};
        int i = 0;
        for (const auto& note : recipe["notes"])
            checkFields(note, {"note", "beats", "drum"}, where + ".notes[" + std::to_string(i++) + "]");
    } else {
        throw RecipeError{where + ": expected \"layers\" or \"notes\""};
    }
}

// ---- voices

// The samples of a 16-bit mono or stereo WAV at any rate, resampled to kRate (empty: not one).
std::vector<double> readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives no bytes and ends in the empty result below.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> out;
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF") return out;
    std::uint32_t rate = kRate;
    std::uint16_t channels = 1;
    std::uint16_t bits = 16;
    // Chunks start at byte 12, after RIFF, the size and WAVE. The format chunk has to come before
    // the data, or the defaults above are used.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        const std::string id(bytes.data() + at, 4);
        if (id == "fmt " && at + 24 <= bytes.size()) {
            // Offsets count from the chunk's id: 8 bytes of header, 2 of format tag, then the
            // channels at 10, the rate at 12 and the bits at 22.
            std::memcpy(&channels, bytes.data() + at + 10, 2);
            std::memcpy(&rate, bytes.data() + at + 12, 4);
            std::memcpy(&bits, bytes.data() + at + 22, 2);
        } else if (id == "data") {
            if (bits != 16 || channels == 0 || rate == 0) return out;
            // espeak-ng writing to a file leaves the size at 0 or past the end: read what is there.
            std::size_t n = (bytes.size() - at - 8) / 2;
            if (size != 0 && size != 0xffffffffu) n = std::min<std::size_t>(n, size / 2);
            std::vector<double> raw;
            // Steps over whole frames and keeps the first channel only, so stereo becomes mono
            // without mixing.
            for (std::size_t i = 0; i + channels <= n; i += channels) {
                std::int16_t v = 0;
                std::memcpy(&v, bytes.data() + at + 8 + i * 2, 2);
                raw.push_back(v / 32768.0);
            }
            // Input samples per output sample: a 44100 Hz file gives 2, so half as many samples
            // come out.
            const double step = static_cast<double>(rate) / kRate;
            // Stops while a right-hand neighbour still exists, because the line below reads raw[i
            // + 1].
            for (double t = 0; t + 1 < static_cast<double>(raw.size()); t += step) {
                const auto i = static_cast<std::size_t>(t);
                out.push_back(raw[i] + (raw[i + 1] - raw[i]) * (t - static_cast<double>(i)));
            }
            return out;
        }
        // Chunks are padded to an even size: one with 5 bytes of content takes 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    return out;
}

// Runs espeak-ng on the text (read from a file, so no text is ever taken for an option);
// empty when it could not speak.
std::vector<double> speak(const std::string& espeak, const nlohmann::json& recipe, const std::string& text,
                          const std::filesystem::path& work) {
    const std::filesystem::path textFile = work / ".voice.txt";
    const std::filesystem::path wavFile = work / ".voice.wav";
    {
        std::ofstream t(textFile);
        t << text << '\n';
    }
    const std::string voice = recipe.value("voice", "id");
    const std::string speed = std::to_string(recipe.value("speed", 150));
    const std::string pitch = std::to_string(recipe.value("pitch", 50));
    const std::string textPath = textFile.string();
    const std::string wavPath = wavFile.string();
    // The list holds pointers into the strings above, which must stay alive until the child has
    // started. execv needs the null at the end.
    std::vector<const char*> args{espeak.c_str(), "-v", voice.c_str(), "-s", speed.c_str(), "-p",
                                  pitch.c_str(), "-w", wavPath.c_str(), "-f", textPath.c_str(), nullptr};
    // Removes a wave left from an earlier line, so it cannot be read as this one if the program
    // writes nothing.
    std::filesystem::remove(wavFile);
    // execv searches no PATH, so espeak must be a path to the program. It returns only on failure,
    // and the child then leaves through _exit, which does not flush the output buffers it shares
    // by copy with the parent.
    const pid_t pid = fork();
    if (pid == 0) {
        execv(args[0], const_cast<char* const*>(args.data()));
        _exit(127);
    }
    int status = 0;
    // Any failure, from the fork to a non-zero exit, gives an empty result, and renderVoice then
    // falls back on babble.
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::vector<double> samples = readWav(wavFile);
    std::filesystem::remove(wavFile);
    std::filesystem::remove(textFile);
    return samples;
}

// Two-pole band-pass (constant peak gain), run in place.
void bandPass(std::vector<double>& s, double centre, double q) {
    const double w = 2 * kPi * centre / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    const double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : s) {
        // The term for the previous input is missing because its coefficient is zero in this
        // filter. The input is saved in x1 before v is overwritten.
        const double y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        v = y;
    }
}

// Follows changes and lets a steady level die away. A cutoff of 420 Hz gives a factor of about
// 0.893.
void highPass(std::vector<double>& s, double cutoff) {
    const double rc = 1.0 / (2 * kPi * cutoff);
    const double a = rc / (rc + 1.0 / kRate);
    double prevIn = 0, prevOut = 0;
    for (double& v : s) {
        const double out = a * (prevOut + v - prevIn);
        prevIn = v;
        prevOut = out;
        v = out;
    }
}

void lowPass(std::vector<double>& s, double cutoff) {
    const double dt = 1.0 / kRate;
    // The share of the way to each new sample: a 3200 Hz cutoff gives about 0.477, and a lower
    // cutoff gives less.
    const double a = dt / (1.0 / (2 * kPi * cutoff) + dt);
    double low = 0;
    for (double& v : s) {
        low += (v - low) * a;
        v = low;
    }
}

// A formant babble of the text's syllables, for a build without espeak-ng.
std::vector<double> babble(const nlohmann::json& recipe, const std::string& text) {
    const double pitch = recipe.value("pitch", 50);
    // The default pitch of 50 gives 90 + 130 = 220 Hz.
    const double f0 = 90.0 + pitch * 2.6;
    // A speed of 150 makes a syllable 0.16 s long and 300 makes it 0.08. The floor of 60 keeps a
    // very low or zero speed from stretching it beyond 0.4 s.
    const double syllable = 0.16 * 150.0 / std::max(60, recipe.value("speed", 150));
    struct Vowel {
        char c;
        double f1, f2;
    };
    const Vowel vowels[] = {{'a', 730, 1090}, {'e', 530, 1840}, {'i', 270, 2290}, {'o', 570, 840}, {'u', 300, 870}};
    std::vector<double> out;
    Noise noise;
    // Each vowel letter makes one syllable, a space, comma or full stop makes a pause of 0.04 s,
    // and other characters make no sound.
    for (char raw : text) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
        const Vowel* v = nullptr;
        for (const Vowel& candidate : vowels)
            if (candidate.c == c) v = &candidate;
        if (!v) {
            if (c == ' ' || c == ',' || c == '.') out.resize(out.size() + static_cast<std::size_t>(0.04 * kRate), 0.0);
            continue;
        }
        const auto n = static_cast<std::size_t>(syllable * kRate);
        std::vector<double> source(n), a(n), b(n);
        double phase = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Lets the pitch fall through the syllable, from 4 percent above f0 to 4 percent
            // below: at 220 Hz, from about 229 to 211.
            phase += f0 * (1.0 + 0.08 * (0.5 - t / syllable)) / kRate;
            const double saw = 2 * (phase - std::floor(phase)) - 1;
            // The first 0.03 s carry some noise on top of the saw wave, standing in for a
            // consonant.
            source[i] = (saw + (t < 0.03 ? noise.next() * 0.6 : 0.0)) * envelope(t, syllable, 0.015, syllable * 0.4);
        }
        a = source;
        b = source;
        // The two resonances are filtered from separate copies of the same source and then added.
        // Run one after the other, they would leave hardly anything.
        bandPass(a, v->f1, 6);
        bandPass(b, v->f2, 8);
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(a[i] + 0.6 * b[i]);
    }
    // Text without vowels or pauses gives 0.3 s of silence, so there is always something to write.
    if (out.empty()) out.resize(static_cast<std::size_t>(0.3 * kRate), 0.0);
    return out;
}

// Changes s in place and may change its length. A step is either the bare name of an effect or an
// object that carries its settings, and each object may hold only the fields its own effect knows.
void applyEffect(const std::string& where, const nlohmann::json& step, std::vector<double>& s) {
    const std::string effect = step.is_string() ? step.get<std::string>() : step.value("effect", "");
    if (step.is_object()) {
        if (effect == "pitchDown")
            checkFields(step, {"effect", "factor"}, where);
        else if (effect == "gain")
            checkFields(step, {"effect", "amount"}, where);
        else
            checkFields(step, {"effect"}, where);
    } else if (!step.is_string()) {
        throw RecipeError{where + ": expected an effect name or an object with \"effect\""};
    }
    if (effect == "loudspeaker") {
        // A small horn in a ceiling: no lows, no highs, a little overdriven, a short echo off the car.
        highPass(s, 420);
        lowPass(s, 3200);
        // Starts just above zero so that a silent line does not lead to a division by zero.
        double peak = 1e-9;
        for (double v : s)
            peak = std::max(peak, std::fabs(v));
        for (double& v : s)
            v = std::tanh(2.2 * v / peak);
        const auto delay = static_cast<std::size_t>(0.055 * kRate);
        // Makes room for the echo to ring on after the last word; one delay is 1212 samples.
        s.resize(s.size() + delay * 3, 0.0);
        // Goes from the end to the start, so s[i - delay] has not yet received an echo itself.
        // That gives a single echo, where a forward pass would feed each one into the next.
        for (std::size_t i = s.size(); i-- > delay;)
            s[i] += 0.28 * s[i - delay];
    } else if (effect == "growl") {
        // A throat full of gravel: a fast flutter on the voice and a hard clip.
        double peak = 1e-9;
        for (double v : s)
            peak = std::max(peak, std::fabs(v));
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Swings between 0.1 and 1.0, 38 times a second, so the voice never drops out
            // completely.
            const double flutter = 0.55 + 0.45 * std::sin(2 * kPi * 38 * t);
            s[i] = std::tanh(3.5 * flutter * s[i] / peak);
        }
        // Comes after the clipping, to soften the harsh overtones that it adds.
        lowPass(s, 2600);
    } else if (effect == "pitchDown") {
        const double factor = step.is_object() ? step.value("factor", 0.8) : 0.8;
        // The lower bound also keeps the loop below moving: a step of zero would never reach the
        // end.
        if (!(factor > 0.2 && factor < 2.0)) throw RecipeError{where + ".factor: expected a number between 0.2 and 2"};
        std::vector<double> out;
        // Reads the line at another speed, so length and pitch change together. A factor of 0.8
        // turns 1 s into 1.25 s and lowers the pitch to 80 percent.
        for (double t = 0; t + 1 < static_cast<double>(s.size()); t += factor) {
            const auto i = static_cast<std::size_t>(t);
            out.push_back(s[i] + (s[i + 1] - s[i]) * (t - static_cast<double>(i)));
        }
        s = std::move(out);
    } else if (effect == "gain") {
        const double amount = step.value("amount", 1.0);
        for (double& v : s)
            v *= amount;
    } else {
        throw RecipeError{where + ": unknown effect \"" + effect + "\""};
    }
}

std::vector<double> renderVoice(const std::string& where, const nlohmann::json& recipe, const std::string& text,
                                const std::string& espeak, const std::filesystem::path& work) {
    std::vector<double> s;
    if (!espeak.empty()) s = speak(espeak, recipe, text, work);
    if (s.empty()) s = babble(recipe, text);
    // A short fade each end, so no line starts or stops on a click.
    const std::size_t fade = std::min<std::size_t>(s.size() / 2, kRate / 200);
    for (std::size_t i = 0; i < fade; ++i) {
        s[i] *= static_cast<double>(i) / static_cast<double>(fade);
        s[s.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }
    if (recipe.contains("chain")) {
        if (!recipe["chain"].is_array()) throw RecipeError{where + ".chain: expected an array"};
        int i = 0;
        // Each step works on the result of the one before, so the order in the recipe changes the
        // sound.
        for (const auto& step : recipe["chain"])
            applyEffect(where + ".chain[" + std::to_string(i++) + "]", step, s);
    }
    return s;
}

// "CAGAYAN DE ORO" -> "Cagayan De Oro": read as a name, not spelt out letter by letter.
std::string asSpokenName(const std::string& name) {
    std::string out = name;
    bool start = true;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(start ? std::toupper(u) : std::tolower(u));
        // A letter after a space or hyphen begins a new word and is made upper case in the next
        // round.
        start = c == ' ' || c == '-';
    }
    return out;
}

} // namespace

nlohmann::json readRecipeFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    // A file that did not open gives empty text, which would not parse either, so this test comes
    // first to report the right cause.
    if (!in.good() && text.str().empty()) throw RecipeError{path + ": cannot read it"};
    if (j.is_discarded()) throw RecipeError{path + ": not valid JSON"};
    return j;
}

// The name becomes a file name in the output folder; a separator would point it somewhere else and
// a dot would confuse the ending.
void checkName(const std::string& file, const std::string& where, const std::string& name) {
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
        throw RecipeError{file + ": " + where + ": a sound name may not be empty or contain '/', '\\' or '.'"};
}

int run(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: synth_sounds <sounds.json> <output folder> [--voices voices.json --stations "
                     "stations.json] [--espeak path]\n";
        return 2;
    }
    std::string voicesPath, stationsPath, espeak;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option takes a value, so a last argument standing alone is refused before its name
        // is looked at.
        if (i + 1 >= argc) {
            std::cerr << "synth_sounds: " << a << " needs a value\n";
            return 2;
        }
        if (a == "--voices")
            voicesPath = argv[++i];
        else if (a == "--stations")
            stationsPath = argv[++i];
        else if (a == "--espeak")
            espeak = argv[++i];
        else {
            std::cerr << "synth_sounds: unknown option " << a << "\n";
            return 2;
        }
    }
    const std::filesystem::path outDir = argv[2];
    const nlohmann::json recipes = readRecipeFile(argv[1]);
    // Tested before the output folder is made, so a wrong file leaves nothing behind.
    if (!recipes.is_object() || !recipes.contains("sounds") || !recipes["sounds"].is_object())
        throw RecipeError{std::string(argv[1]) + ": not a recipe file (expected an object with \"sounds\")"};
    std::filesystem::create_directories(outDir);
    int index = 0;
    for (const auto& [name, recipe] : recipes["sounds"].items()) {
        checkName(argv[1], "sounds." + name, name);
        try {
            checkEffectRecipe(name, recipe);
        } catch (const RecipeError& e) {
            throw RecipeError{std::string(argv[1]) + ": " + e.message};
        }
        Noise noise;
        // Gives each recipe its own noise, yet the same in each build. The JSON library keeps keys
        // sorted, so adding a recipe shifts the number, and thereby the noise, of those that sort
        // after it.
        noise.state = 0x9e3779b9u ^ static_cast<std::uint32_t>(++index * 2654435761u);
        std::vector<double> samples;
        if (recipe.contains("notes"))
            renderPattern(recipe, samples, noise);
        else
            for (const auto& layer : recipe["layers"])
                renderLayer(layer, samples, noise);
        if (!writeWav(outDir / (name + ".wav"), samples)) throw RecipeError{"could not write " + name + ".wav"};
    }
    // Without a voices file the effects are the whole job.
    if (voicesPath.empty()) return 0;

    const nlohmann::json voices = readRecipeFile(voicesPath);
    const std::set<std::string> voiceFields{"text", "voice", "speed", "pitch", "chain"};
    try {
        checkFields(voices, {"voices", "stationNames"}, "");
        // A missing list counts as an empty one, so a file may hold only the station names.
        const nlohmann::json lines = voices.value("voices", nlohmann::json::object());
        if (!lines.is_object()) throw RecipeError{"voices: expected an object"};
        for (const auto& [name, recipe] : lines.items()) {
            const std::string where = "voices." + name;
            checkName(voicesPath, where, name);
            checkFields(recipe, voiceFields, where);
            if (!recipe.contains("text") || !recipe["text"].is_string() || recipe["text"].get<std::string>().empty())
                throw RecipeError{where + ".text: expected the line to speak"};
            const std::vector<double> s = renderVoice(where, recipe, recipe["text"].get<std::string>(), espeak, outDir);
            if (!writeWav(outDir / (name + ".wav"), s)) throw RecipeError{"could not write " + name + ".wav"};
        }
        if (voices.contains("stationNames")) {
            // Each station's name, spoken: StationNames0, StationNames1, ... by station number.
            nlohmann::json recipe = voices["stationNames"];
            checkFields(recipe, {"clip", "voice", "speed", "pitch", "chain"}, "stationNames");
            const std::string clip = recipe.value("clip", "StationNames");
            checkName(voicesPath, "stationNames.clip", clip);
            if (stationsPath.empty()) throw RecipeError{"stationNames: the station list was not given (--stations)"};
            const nlohmann::json stations = readRecipeFile(stationsPath);
            if (!stations.contains("stationNames") || !stations["stationNames"].is_array())
                throw RecipeError{stationsPath + ": stationNames: expected an array"};
            int i = 0;
            for (const auto& n : stations["stationNames"]) {
                // An entry that is not a string becomes an empty text and is refused on the next
                // line, together with a blank name.
                const std::string text = n.is_string() ? asSpokenName(n.get<std::string>()) : std::string();
                if (text.empty()) throw RecipeError{stationsPath + ": stationNames[" + std::to_string(i) + "]: expected a name"};
                const std::string name = clip + std::to_string(i++);
                const std::vector<double> s = renderVoice("stationNames", recipe, text, espeak, outDir);
                if (!writeWav(outDir / (name + ".wav"), s)) throw RecipeError{"could not write " + name + ".wav"};
            }
        }
    } catch (const RecipeError& e) {
        // Puts the voices file's name before any recipe error from this block, including one about
        // the station list.
        throw RecipeError{voicesPath + ": " + e.message};
    }
    return 0;
}

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const RecipeError& e) {
        std::cerr << "synth_sounds: " << e.message << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "synth_sounds: " << e.what() << "\n";
        return 2;
    }
}
