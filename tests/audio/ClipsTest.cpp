// Every clip the game names is built, sounds, and fits its kind: the effects and music the sound
// player names, the crowd's and the station girl's lines (one station name a station), each a
// real WAV that is heard (RMS above -40 dBFS), never clips (peak below full scale) and lasts as
// long as its kind should. And the synthesizer refuses a recipe it does not understand.
#include "audio/SoundSystem.h"
#include "audio/SoundZombyManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace relvano::test {
namespace {

namespace fs = std::filesystem;

// The sounds and the synthesizer are both looked for beside the game's binary, whose path is set
// at build time.
fs::path buildDir() {
    return fs::path(RELVANO_BINARY).parent_path();
}

fs::path audioDir() {
    return buildDir() / "assets" / "audio";
}

// ok stays false until a complete data chunk has been copied, so the other fields mean something
// when it is true.
struct Decoded {
    bool ok = false;
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// Walks the file's chunks until it meets the samples. A missing file reads as zero bytes and fails
// the size test, so callers see the same ok = false for a missing file and for a malformed one.
Decoded decode(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Decoded d;
    // 44 bytes is the smallest usual header: 12 for RIFF and WAVE, 24 for the format chunk and 8
    // for the head of the data chunk.
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return d;
    // Chunks start after the 12-byte RIFF header, each with a four-letter name and a four-byte
    // size. Other chunks, such as LIST, are stepped over, so the samples need not start at byte
    // 44.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            std::uint32_t rate = 0;
            // The rate sits 12 bytes into the chunk: 8 for its head, then 2 for the format tag and
            // 2 for the channel count.
            std::memcpy(&rate, bytes.data() + at + 12, 4);
            d.rate = static_cast<int>(rate);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // Refuses a chunk that claims more bytes than the file holds, and samples that come
            // before a usable rate, which would leave the length in seconds undefined.
            if (at + 8 + size > bytes.size() || d.rate <= 0) return d;
            // Samples are read as 16-bit values, two bytes each; an odd last byte is dropped.
            d.samples.resize(size / 2);
            std::memcpy(d.samples.data(), bytes.data() + at + 8, d.samples.size() * 2);
            d.ok = true;
            return d;
        }
        // Chunks are padded to an even length and the size does not count the pad byte: a size of
        // 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    return d;
}

// The clips the sound player names as its own fields (arrays by field + index).
const char* const kEffects[] = {
    "upgradeSound",
    "soundPlasticTab",
    "soundUseSundo",
    "soundCard",
    "soundRubberDuck",
    "soundVoiceMag",
    "soundVoiceFireP",
    "soundVoiceDmg",
    "soundVoiceLoad",
    "soundWeaponEnable",
    "soundWeaponDisable",
    "tankFoot1",
    "tankFoot2",
    "soundDilaDead",
    "soundHigop",
    "soundTankArrival",
    "soundTankEntrance",
    "sounTankeBreath",
    "sounTankDead",
    "soundBatuta",
    "soundZombyDilaEntrance",
    "soundWitchAngry",
    "soundTicket",
    "soundFlameThrower",
    "soundPaper",
    "soundBuzzer",
    "soundIntroMusicZomby",
    "soundIntroZombieTawa",
    "soundIntroShock",
    "soundIntroRoar",
    "soundBonus",
    "soundTrainCrash",
    "soundOldTrain",
    "bastonSound",
    "getTicket",
    "soundOuch",
    "soundPipeBombBeep",
    "soundExplodeBig",
    "soundBouncerZombie",
    "soundBouncerVoice",
    "getSurvivor",
    "soundTutut",
    "Sound_getPhone",
    "injectionUseDefault",
    "injectionUse",
    "infectedYelma",
    "susGinuu",
    "aruy",
    "hapiBdayToyou",
    "metalHit",
    "doorCloseSound",
    "doorOpenSound",
    "chattingVoiceSurvivor",
    "soundElevator",
    "soundBuyShopCoins",
    "soundTabClick",
    "soundOpenWindow",
    "soundEnableWeapon",
    "soundPopUp",
    "soundHealthBag",
    "soundMedicKit",
    "soundClose",
    "soundPopDuck",
    "rington",
    "nightVission",
    "soundBadge",
    "soundTrainApproaching",
    "soundHeadShot",
    "soundExplode1",
    "soundExplode2Long",
    "soundSwing1",
    "soundSwing2",
    "soundPunch1",
    "soundPunch2",
    "soundBounce",
    "PadatingNaSaStation",
    "soundIntroGulat",
    "sound_punch",
    "sound_enemyNotice",
    "bulletShell1",
    "bulletShell2",
    "bulletShell3",
    "bounceGrenade",
    "getWeapon",
    "guitarHitSound0",
    "guitarHitSound1",
    "guitarHitSound2",
    // the ticket map's card and the conversion game's plates and ducks
    "soundCardFast",
    "soundPlate0",
    "soundPlate1",
    "soundDuckPop0",
    "soundDuckPop1",
    "soundPlate2",
    "soundDuckPop2",
    "soundDuckPop3",
    "clap",
};

// The voice lines, as the voices manager names them (its defaults are the scene's clips), and
// how many stations the list has.
std::vector<std::string> voiceLines() {
    // A default-constructed manager is enough, since the names are read from its field defaults. A
    // line renamed there is followed here without an edit, but a new field has to be added to one
    // of these lists.
    SoundZombyManager v;
    std::vector<std::string> out{v.paparatingNaSa, v.lastStationSnd,  v.nxtStationSnd, v.magbgayanLmanangPo,
                                 v.soundLolo,      v.soundSadakoDead, v.girlDead,      v.maningitGirlSound,
                                 v.bruhaSound,     v.masikipFatSound};
    for (const auto* a : {&v.soundSadakoVoice, &v.araykoSound, &v.angTagalPaSound, &v.kagat, &v.dead,
                          &v.masikip, &v.sikipTalaga, &v.sisingitPa, &v.transformToZomby, &v.wagManulak,
                          &v.firstBatchBagongSakay, &v.secondBatchBagongSakay, &v.anoUnSound}) {
        // Lines kept as arrays are expected to offer at least two variants each.
        EXPECT_GE(a->size(), 2u) << a->front();
        out.insert(out.end(), a->begin(), a->end());
    }
    EXPECT_GE(v.transformToZomby.size(), 3u);
    std::ifstream in(fs::path(RELVANO_SOURCE_DIR) / "data" / "stations.json");
    // auto makes a copy, which is needed because the parsed document is a temporary that is gone
    // after this statement.
    const auto stations = nlohmann::json::parse(in)["stationNames"];
    // Clips are numbered by position in the list, from zero: three stations need StationNames0,
    // StationNames1 and StationNames2. Lengthening the list therefore calls for more clips.
    for (std::size_t i = 0; i < stations.size(); ++i)
        out.push_back("StationNames" + std::to_string(i));
    return out;
}

// Allowed length of a clip in seconds, both ends included.
struct Kind {
    double minSeconds, maxSeconds;
};

// The assertions return from this helper and not from the calling test, so one missing clip does
// not hide the state of those after it.
void expectClip(const std::string& name, Kind kind) {
    const Decoded d = decode(audioDir() / (name + ".wav"));
    ASSERT_TRUE(d.ok) << name << ": missing or not a WAV";
    ASSERT_FALSE(d.samples.empty()) << name;
    double sum = 0;
    int peak = 0;
    for (std::int16_t s : d.samples) {
        sum += static_cast<double>(s) * s;
        // Widened to int first, so that -32768 gives 32768, a value 16 bits cannot hold.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // Level relative to full scale: an RMS of 3276.8 is a tenth of 32768, so -20 dB, and the -40
    // dB limit is an RMS of about 328. Pure silence gives minus infinity and fails the comparison
    // as it should.
    const double rmsDb = 20 * std::log10(std::sqrt(sum / static_cast<double>(d.samples.size())) / 32768.0);
    // Takes one sample per time step, which is right for single-channel clips; two interleaved
    // channels would appear twice as long.
    const double seconds = static_cast<double>(d.samples.size()) / d.rate;
    EXPECT_GT(rmsDb, -40.0) << name;
    // A sample at 32767 or -32768 already counts as clipped, so the loudest value allowed is 32766
    // either way.
    EXPECT_LT(peak, 32767) << name << ": clips";
    EXPECT_GE(seconds, kind.minSeconds) << name;
    EXPECT_LE(seconds, kind.maxSeconds) << name;
}

TEST(ClipsTest, EveryNamedClipIsBuiltHeardUnclippedAndFitsItsKind) {
    // A build without the synthesizer has no audio folder; that is reported as skipped, not as
    // failed.
    if (!fs::is_directory(audioDir())) GTEST_SKIP() << "no synthesized sounds in this build";
    const Kind effect{0.02, 12.0};
    const Kind loop{0.5, 180.0}; // the flame's roar is a one-second loop
    const Kind voice{0.15, 8.0};
    SoundSystem sound;
    for (const char* e : kEffects)
        expectClip(e, effect);
    for (const std::string& e : sound.soundHitFlesh)
        expectClip(e, effect);
    for (const std::string& e : sound.KorvanVoice)
        expectClip(e, voice);
    // The loops above pass on an empty list, so the number of variants is checked separately.
    EXPECT_GE(sound.soundHitFlesh.size(), 2u);
    EXPECT_GE(sound.KorvanVoice.size(), 3u);
    for (const char* music : {"music_menu", "music_outsideStation", "music_gameplay", "music_station",
                              "music_bday", "music_popcorn", "music_shop", "music_ending", "music_flameLoop",
                              "music_witchCry", "music_oldTrain", "music_finalStretch"})
        expectClip(music, loop);
    for (const std::string& line : voiceLines())
        expectClip(line, voice);
}

// Starts from the files instead of the names, so clips that none of the lists mention are decoded
// as well. Level and length are not judged here, because a file's kind is not known from its name.
TEST(ClipsTest, EveryBuiltClipDecodes) {
    if (!fs::is_directory(audioDir())) GTEST_SKIP() << "no synthesized sounds in this build";
    int n = 0;
    for (const auto& entry : fs::directory_iterator(audioDir()))
        if (entry.path().extension() == ".wav") {
            EXPECT_TRUE(decode(entry.path()).ok) << entry.path();
            ++n;
        }
    // Guards against a folder that exists but was filled in part, where the loop would pass with
    // little or nothing to decode.
    EXPECT_GT(n, 150);
}

// ---- the synthesizer's bad input

struct BadRecipe {
    const char* file; // "sounds" or "voices"
    const char* text;
    // Text the tool's output must contain: the path to the offending entry, with list positions
    // from zero, then the complaint.
    const char* message;
};

TEST(ClipsTest, ARecipeWithAnUnknownFieldOrEffectFailsNamingIt) {
    const fs::path tool = buildDir() / "synth_sounds";
    if (!fs::exists(tool)) GTEST_SKIP() << "no synthesizer in this build";
    const fs::path dir = fs::temp_directory_path() / "relvano-bad-recipes";
    // The folder has a fixed name, so leftovers of a run that stopped early are cleared before
    // anything is written.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The cases cover a misspelt field deep in a layer, an extra field on a sound or a voice, an
    // effect that does not exist, and a known effect given a field it does not take.
    const BadRecipe cases[] = {
        {"sounds", R"({"sounds": {"thud": {"layers": [{"type": "noise", "lenght": 0.2}]}}})",
         "sounds.thud.layers[0].lenght: unknown field"},
        {"sounds", R"({"sounds": {"thud": {"layers": [], "volume": 2}}})",
         "sounds.thud.volume: unknown field"},
        {"voices", R"({"voices": {"kagat0": {"text": "Grr", "chain": ["echo"]}}})",
         "voices.kagat0.chain[0]: unknown effect \"echo\""},
        {"voices", R"({"voices": {"kagat0": {"text": "Grr", "colour": "red"}}})",
         "voices.kagat0.colour: unknown field"},
        {"voices",
         R"({"voices": {"kagat0": {"text": "Grr", "chain": [{"effect": "pitchDown", "amount": 2}]}}})",
         "voices.kagat0.chain[0].amount: unknown field"},
    };
    // Stands in for the sounds file when the voices are at fault, so that the recipe under test is
    // the one the tool should object to.
    const std::string good = R"({"sounds": {}})";
    for (const BadRecipe& c : cases) {
        // Each stream is a temporary that is flushed and closed at the end of its statement, so
        // the files are complete before the tool starts.
        std::ofstream(dir / "sounds.json") << (std::string(c.file) == "sounds" ? std::string(c.text) : good);
        std::ofstream(dir / "voices.json") << (std::string(c.file) == "voices" ? std::string(c.text) : "{}");
        std::ofstream(dir / "stations.json") << R"({"stationNames": ["CUBAO"]})";
        // Output goes to the file first and the error stream is then joined to it; in the other
        // order the messages on the error stream would miss the file. The paths are not quoted, so
        // they must contain no spaces.
        const std::string cmd = tool.string() + " " + (dir / "sounds.json").string() + " " +
                                (dir / "out").string() + " --voices " + (dir / "voices.json").string() +
                                " --stations " + (dir / "stations.json").string() + " > " +
                                (dir / "err.txt").string() + " 2>&1";
        EXPECT_NE(std::system(cmd.c_str()), 0) << c.message;
        std::ifstream err(dir / "err.txt");
        const std::string said((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
        // Searches for the message instead of comparing the whole output, which leaves the tool
        // free to print more around it.
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
    fs::remove_all(dir);
}

// Without espeak-ng the voices are a babble of the same syllables: still a clip for every line
// and every station, still heard.
TEST(ClipsTest, WithoutTheSpeechSynthesizerEveryVoiceIsStillMade) {
    const fs::path tool = buildDir() / "synth_sounds";
    if (!fs::exists(tool)) GTEST_SKIP() << "no synthesizer in this build";
    const fs::path dir = fs::temp_directory_path() / "relvano-babble";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "sounds.json") << R"({"sounds": {}})";
    // Two stations, one with a name of several words, to show that the clips are numbered and do
    // not take the station's name.
    std::ofstream(dir / "stations.json") << R"({"stationNames": ["CUBAO", "CAGAYAN DE ORO"]})";
    const std::string cmd = tool.string() + " " + (dir / "sounds.json").string() + " " +
                            (dir / "out").string() + " --voices " +
                            (fs::path(RELVANO_SOURCE_DIR) / "tools" / "voices.json").string() +
                            " --stations " + (dir / "stations.json").string();
    // Nothing below can be read if the tool failed, so this ends the test. The folder is then left
    // behind, and the next run clears it.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const fs::path saved = dir / "out";
    // A sample of each sort: a single line, the first of a numbered group, and both stations.
    for (const char* clip : {"paparatingNaSa", "kagat0", "StationNames0", "StationNames1"}) {
        const Decoded d = decode(saved / (std::string(clip) + ".wav"));
        ASSERT_TRUE(d.ok) << clip;
        double sum = 0;
        for (std::int16_t s : d.samples)
            sum += static_cast<double>(s) * s;
        // The same loudness limit as in expectClip; peak and length are not checked here.
        EXPECT_GT(20 * std::log10(std::sqrt(sum / static_cast<double>(d.samples.size())) / 32768.0), -40.0)
            << clip;
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace relvano::test
