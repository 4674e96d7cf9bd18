// Builds the game's sound effects and music loops from the recipes in tools/sounds.json, so the
// repository carries no recorded audio and nothing is downloaded. Each recipe is a list of
// layers (tone, sweep, noise) with an envelope, or a note pattern for loops; the output is
// 16-bit mono WAV, one file per recipe, named after it.
//
//   synth_sounds <recipes.json> <output folder>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Noise {
    std::uint32_t state = 12345;
    double next() {
        state = state * 1664525u + 1013904223u;
        return (static_cast<double>(state >> 8) / 8388608.0) - 1.0;
    }
};

double envelope(double t, double length, double attack, double release) {
    if (t < 0 || t > length) return 0;
    double e = 1;
    if (attack > 0 && t < attack) e = t / attack;
    if (release > 0 && t > length - release) e = std::min(e, (length - t) / release);
    return e;
}

double wave(const std::string& shape, double phase) {
    const double p = phase - std::floor(phase);
    if (shape == "square") return p < 0.5 ? 1.0 : -1.0;
    if (shape == "saw") return 2.0 * p - 1.0;
    if (shape == "triangle") return 4.0 * std::fabs(p - 0.5) - 1.0;
    return std::sin(2 * kPi * p);
}

double noteFrequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

void renderLayer(const nlohmann::json& layer, std::vector<double>& out, Noise& noise) {
    const std::string type = layer.value("type", "tone");
    const double start = layer.value("start", 0.0);
    const double length = layer.value("length", 0.2);
    const double attack = layer.value("attack", 0.005);
    const double release = layer.value("release", length * 0.6);
    const double gain = layer.value("gain", 0.5);
    const double f0 = layer.value("freq", 440.0);
    const double f1 = layer.value("freqEnd", f0);
    const std::string shape = layer.value("shape", "sine");
    const double vibrato = layer.value("vibrato", 0.0);
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    const std::size_t count = static_cast<std::size_t>(length * kRate);
    if (out.size() < first + count) out.resize(first + count, 0.0);
    double phase = 0;
    double low = 0;
    const double lowpass = layer.value("lowpass", 1.0); // 0..1, 1 = no filtering
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = length > 0 ? t / length : 0;
        double f = f0 * std::pow(f1 / f0, k);
        if (vibrato > 0) f *= 1.0 + 0.03 * std::sin(2 * kPi * vibrato * t);
        double s;
        if (type == "noise") {
            s = noise.next();
        } else {
            phase += f / kRate;
            s = wave(shape, phase);
        }
        low += (s - low) * lowpass;
        out[first + i] += low * gain * envelope(t, length, attack, release);
    }
}

void renderPattern(const nlohmann::json& recipe, std::vector<double>& out, Noise& noise) {
    const double beat = 60.0 / recipe.value("tempo", 120.0);
    const std::string shape = recipe.value("shape", "triangle");
    const double gain = recipe.value("gain", 0.25);
    const int bars = recipe.value("repeat", 1);
    const auto& notes = recipe["notes"];
    double length = 0;
    for (const auto& n : notes)
        length += n.value("beats", 1.0) * beat;
    for (int r = 0; r < bars; ++r) {
        double t = r * length;
        for (const auto& n : notes) {
            const double dur = n.value("beats", 1.0) * beat;
            if (n.contains("note")) {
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
                nlohmann::json hit = {{"type", "noise"},    {"start", t},     {"length", 0.08},
                                      {"gain", gain * 0.8}, {"lowpass", 0.3}, {"release", 0.07}};
                renderLayer(hit, out, noise);
            }
            t += dur;
        }
    }
    out.resize(static_cast<std::size_t>(bars * length * kRate), 0.0);
}

bool writeWav(const std::filesystem::path& path, const std::vector<double>& samples) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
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
    const double scale = peak > 0.95 ? 0.95 / peak : 1.0;
    for (double s : samples) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s * scale, -1.0, 1.0) * 32767.0));
        f.write(reinterpret_cast<const char*>(&v), 2);
    }
    return static_cast<bool>(f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: synth_sounds <recipes.json> <output folder>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json recipes = nlohmann::json::parse(text.str(), nullptr, false);
    if (recipes.is_discarded() || !recipes.is_object() || !recipes.contains("sounds")) {
        std::cerr << argv[1] << ": not a recipe file (expected an object with \"sounds\")\n";
        return 2;
    }
    std::filesystem::create_directories(argv[2]);
    int index = 0;
    for (auto& [name, recipe] : recipes["sounds"].items()) {
        if (name.find_first_of("/\\.") != std::string::npos) {
            std::cerr << argv[1] << ": sounds." << name
                      << ": a sound name may not contain '/', '\\' or '.'\n";
            return 2;
        }
        Noise noise;
        noise.state = 0x9e3779b9u ^ static_cast<std::uint32_t>(++index * 2654435761u);
        std::vector<double> samples;
        if (recipe.contains("notes")) {
            renderPattern(recipe, samples, noise);
        } else if (recipe.contains("layers") && recipe["layers"].is_array()) {
            for (const auto& layer : recipe["layers"])
                renderLayer(layer, samples, noise);
        } else {
            std::cerr << argv[1] << ": sounds." << name << ": expected \"layers\" or \"notes\"\n";
            return 2;
        }
        if (!writeWav(std::filesystem::path(argv[2]) / (name + ".wav"), samples)) {
            std::cerr << "could not write " << name << ".wav\n";
            return 1;
        }
    }
    return 0;
}
