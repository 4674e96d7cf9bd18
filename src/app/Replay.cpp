/*
 * Turns a run into line-based text and back, and drives both ends of a replay. A ReplayRecorder
 * copies the saves and advert settings when built, appends entries while frames run, and finish()
 * closes them into a Replay. writeReplay and parseReplay have to agree on the order and spelling
 * of the lines, so a change to one needs its twin in the other. A ReplayPlayer walks the entries
 * with a forward-only cursor and feeds in those of the coming frame. Both sides number frames by
 * runtime.time.frameCount, which is what puts an input back on its own frame.
 */
#include "app/Replay.h"

#include "app/AppPrefs.h"
#include "app/StateHash.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace relvano::app {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "relvano-replay";

// Keeps printable ASCII except '%' and writes every other byte as '%' and two hex digits: "a b"
// becomes "a%20b" and "%" becomes "%25". The result holds no space or line break, so it stays one
// word on its line. A lone "%" cannot come out of here, which leaves it free to stand for an empty
// string.
std::string escape(std::string_view s) {
    std::string out;
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The bytes are taken as unsigned so that c >> 4 stays within 0 to 15 for UTF-8 bytes above
    // 0x7f; with a signed char the index could be negative.
    for (unsigned char c : s) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool unescape(std::string_view s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must lie inside s: "%4" stops here (0 + 2 >= 2), while "%41" passes and
        // gives 'A'. A lone "%" is refused too, so callers that allow an empty value test for it
        // first.
        if (i + 2 >= s.size()) return false;
        const int hi = hexDigit(s[i + 1]);
        const int lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Shortest hex form that reads back as the same float, so a replayed frame length or point has the
// recorded bits. to_chars writes no "0x": 1.0 gives "1p+0" and 0.5 gives "1p-1".
std::string hexFloat(float v) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::hex);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

bool parseHexFloat(std::string_view s, float& out) {
    // from_chars does not accept the "0x" prefix in hex format, so it is dropped first. The sign
    // test comes after that, which also refuses "0x-1p+0".
    if (s.starts_with("0x")) s.remove_prefix(2);
    if (s.empty() || s.front() == '-' || s.front() == '+') return false;
    float v = 0.f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::hex);
    // The whole word has to be consumed, so "1p+0x" fails, and "inf" and "nan", which from_chars
    // accepts, are turned away. out is written only on success.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Takes one leading '-' off and leaves the rest to parseHexFloat: "-0x1.4p+9" gives -640. A second
// sign is refused there.
bool parseSignedHexFloat(std::string_view s, float& out) {
    const bool negative = s.starts_with('-');
    if (!parseHexFloat(negative ? s.substr(1) : s, out)) return false;
    if (negative) out = -out;
    return true;
}

// Sixteen hex digits fill 64 bits exactly, so the length limit rules out overflow. Fewer digits
// are accepted. A "0x" prefix fails because parsing stops at the 'x'. out may already be changed
// when this returns false.
bool parseHex64(std::string_view s, std::uint64_t& out) {
    if (s.empty() || s.size() > 16) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return ec == std::errc() && end == s.data() + s.size();
}

// The first character has to be a digit because from_chars would otherwise take a '-'. Leading
// zeros are fine, so the "000012" of a file name gives 12; a number beyond 64 signed bits is
// refused.
bool parseWhole(std::string_view s, std::int64_t& out) {
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Control names are written to "ev" lines without escaping, so the allowed set has no space, '%'
// or control character.
bool validControl(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.' || c == '-';
    });
}

// Runs of spaces count as one separator, and spaces at either end give no empty word. The views
// point into line, so its text must outlive them.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Covers just the kinds that writeReplay sends to its default case as "ev" lines; the other kinds
// have their own line forms there. A new kind needs its own case there or a word here and in
// parseReplay.
const char* kindWord(ReplayEntry::Kind k) {
    switch (k) {
    case ReplayEntry::Kind::Press:
        return "press";
    case ReplayEntry::Kind::Release:
        return "release";
    case ReplayEntry::Kind::Tap:
        return "tap";
    default:
        return "";
    }
}

std::uint64_t fileDigest(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    Fnv1a h;
    char buf[8192];
    while (in) {
        in.read(buf, sizeof buf);
        // The last read usually comes up short and sets the stream's fail state, yet its bytes
        // still count: 10000 bytes are hashed as 8192 and then 1808. Testing the stream instead of
        // gcount() would lose that tail.
        if (in.gcount() > 0) h.bytes(buf, static_cast<std::size_t>(in.gcount()));
    }
    return h.value();
}

} // namespace

// The order is fixed by parseReplay's stages: magic, version, seed, then the content, pref and
// advert lines, then step, the entries and the end line. Each line ends in '\n', which the parser
// relies on to notice a cut file.
std::string writeReplay(const Replay& r) {
    std::ostringstream out;
    out << kMagic << ' ' << kReplayFormat << '\n';
    out << "version " << escape(r.version) << '\n';
    out << "seed " << r.seed << '\n';
    for (const auto& [name, digest] : r.content)
        out << "content " << escape(name) << ' ' << hashHex(digest) << '\n';
    for (const auto& [key, v] : r.prefs) {
        switch (v.type) {
        case eng::Value::Type::Int:
            out << "pref i " << escape(key) << ' ' << v.i << '\n';
            break;
        case eng::Value::Type::Float:
            out << "pref f " << escape(key) << ' ' << hexFloat(v.f) << '\n';
            break;
        case eng::Value::Type::Bool:
            out << "pref b " << escape(key) << ' ' << (v.b ? 1 : 0) << '\n';
            break;
        case eng::Value::Type::String:
            // An empty string would leave the line one word short, so it is written as a lone "%",
            // which parseReplay turns back into an empty string.
            out << "pref s " << escape(key) << ' ' << (v.s.empty() ? std::string("%") : escape(v.s)) << '\n';
            break;
        case eng::Value::Type::None:
            break;
        }
    }
    // Written only when adverts are off; without the line the parser leaves the default of a fresh
    // Replay in place.
    if (!r.adverts.enabled) out << "adverts off\n";
    for (const auto& [key, id] : r.adverts.ids)
        out << "adid " << escape(key) << ' ' << (id.empty() ? std::string("%") : escape(id)) << '\n';
    for (const std::string& unit : r.adverts.failLoads)
        out << "adfail " << escape(unit) << '\n';
    out << "step " << hexFloat(r.step) << '\n';
    for (const ReplayEntry& e : r.entries) {
        switch (e.kind) {
        case ReplayEntry::Kind::FrameLength:
            out << "dt " << e.frame << ' ' << hexFloat(e.seconds) << '\n';
            break;
        case ReplayEntry::Kind::Console:
            out << "console " << e.frame << ' ' << escape(e.text) << '\n';
            break;
        // Down and move share one form with a point; up has none, which is how the parser tells
        // them apart by word count, five against three.
        case ReplayEntry::Kind::PointerDown:
        case ReplayEntry::Kind::PointerMove:
            out << "pointer " << e.frame << (e.kind == ReplayEntry::Kind::PointerDown ? " down " : " move ")
                << hexFloat(e.point.x) << ' ' << hexFloat(e.point.y) << '\n';
            break;
        case ReplayEntry::Kind::PointerUp:
            out << "pointer " << e.frame << " up\n";
            break;
        case ReplayEntry::Kind::Key:
            out << "key " << e.frame << ' ' << escape(e.text) << '\n';
            break;
        default:
            out << "ev " << e.frame << ' ' << kindWord(e.kind) << ' ' << e.text << '\n';
            break;
        }
    }
    out << "end " << r.endFrame << ' ' << hashHex(r.endHash) << '\n';
    return out.str();
}

// Reads line by line through stages that only move forward. On failure it returns false with the
// line number in error, and out holds whatever was read up to that point, so callers should use
// out only after true.
bool parseReplay(std::string_view text, Replay& out, std::string& error) {
    out = Replay{};
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    enum class Stage { Magic, Version, Seed, Content, Step, Entries, End, Done } stage = Stage::Magic;
    std::int64_t lastFrame = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        // A last line without its '\n' is refused even if its words look complete. An end line cut
        // to "end 30000 2edc" would otherwise pass, since parseHex64 accepts short digests.
        if (nl == std::string_view::npos) {
            ++lineNo;
            if (stage == Stage::Magic && !text.substr(pos).starts_with(kMagic))
                return fail("not a relvano replay file");
            return fail("the file ends in the middle of a line (it was cut short)");
        }
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        // words() splits on spaces alone, so a '\r' from a file with Windows line endings would
        // stick to the last word and cause a confusing error further on.
        if (line.find('\r') != std::string_view::npos || line.find('\t') != std::string_view::npos ||
            line.find('\0') != std::string_view::npos)
            return fail("a control character where only words are expected");
        const auto w = words(line);
        // Past this test w[0] exists, and the code below uses it without checking again.
        if (w.empty()) return fail("an empty line");
        if (stage == Stage::Done) return fail("'" + std::string(w[0]) + "' after the end line");
        if (stage == Stage::Magic) {
            std::int64_t format = 0;
            if (w.size() != 2 || w[0] != kMagic) return fail("not a relvano replay file");
            if (!parseWhole(w[1], format) || format != kReplayFormat)
                return fail("replay format '" + std::string(w[1]) + "' (this build reads format " +
                            std::to_string(kReplayFormat) + ")");
            stage = Stage::Version;
            continue;
        }
        if (stage == Stage::Version) {
            if (w.size() != 2 || w[0] != "version" || !unescape(w[1], out.version))
                return fail("expected 'version V'");
            stage = Stage::Seed;
            continue;
        }
        if (stage == Stage::Seed) {
            std::int64_t seed = 0;
            if (w.size() != 2 || w[0] != "seed" || !parseWhole(w[1], seed)) return fail("expected 'seed N'");
            out.seed = static_cast<std::uint64_t>(seed);
            stage = Stage::Content;
            continue;
        }
        // The content, pref and advert lines may come in any order among themselves, because none
        // of them changes the stage.
        if (stage == Stage::Content && w[0] == "content") {
            std::string name;
            std::uint64_t digest = 0;
            if (w.size() != 3 || !unescape(w[1], name) || !parseHex64(w[2], digest))
                return fail("expected 'content FILE DIGEST'");
            out.content.emplace_back(std::move(name), digest);
            continue;
        }
        if (stage == Stage::Content && w[0] == "pref") {
            std::string key;
            std::string value;
            if (w.size() != 4 || w[1].size() != 1 || !unescape(w[2], key) || key.empty())
                return fail("expected 'pref TYPE KEY VALUE'");
            eng::Value v;
            std::int64_t n = 0;
            float f = 0.f;
            switch (w[1][0]) {
            case 'i': {
                const bool negative = w[3].starts_with('-');
                // The magnitude is checked in 64 bits, before the sign is applied. "-2147483648"
                // passes because the lower limit reaches one further than the upper; "2147483648"
                // is refused by the second test. The narrowing to int therefore loses nothing.
                if (!parseWhole(negative ? w[3].substr(1) : w[3], n) || n > 2147483648LL ||
                    (!negative && n > 2147483647LL))
                    return fail("pref '" + key + "': not a whole number");
                v = eng::Value::of(static_cast<int>(negative ? -n : n));
                break;
            }
            case 'f':
                if (!parseHexFloat(w[3], f)) return fail("pref '" + key + "': not a number");
                v = eng::Value::of(f);
                break;
            case 'b':
                if (w[3] != "0" && w[3] != "1") return fail("pref '" + key + "': not 0 or 1");
                v = eng::Value::of(w[3] == "1");
                break;
            case 's':
                // The lone "%" has to be caught before unescape, which would report it as a cut
                // escape.
                if (!unescape(w[3] == "%" ? std::string_view() : w[3], value))
                    return fail("pref '" + key + "': a bad escape");
                v = eng::Value::of(std::string_view(value));
                break;
            default:
                return fail("pref '" + key + "': unknown type '" + std::string(w[1]) + "'");
            }
            out.prefs.emplace_back(std::move(key), std::move(v));
            continue;
        }
        if (stage == Stage::Content && w[0] == "adverts") {
            if (w.size() != 2 || w[1] != "off") return fail("expected 'adverts off'");
            out.adverts.enabled = false;
            continue;
        }
        if (stage == Stage::Content && w[0] == "adid") {
            std::string key;
            std::string id;
            if (w.size() != 3 || !unescape(w[1], key) || key.empty() ||
                !unescape(w[2] == "%" ? std::string_view() : w[2], id))
                return fail("expected 'adid KEY IDENTIFIER'");
            out.adverts.ids[key] = std::move(id);
            continue;
        }
        if (stage == Stage::Content && w[0] == "adfail") {
            std::string unit;
            if (w.size() != 2 || !unescape(w[1], unit) || unit.empty()) return fail("expected 'adfail UNIT'");
            out.adverts.failLoads.insert(std::move(unit));
            continue;
        }
        // The first line that is none of the header kinds ends this stage and is tested as the
        // step line at once, without reading another. A misspelt header word is thus reported as a
        // missing step, and a "pref" after the step line fails below for want of a frame number.
        if (stage == Stage::Content) stage = Stage::Step;
        if (stage == Stage::Step) {
            // Step is the length of each frame without a "dt" line, so zero is refused here,
            // although a single frame may last 0 seconds.
            if (w.size() != 2 || w[0] != "step" || !parseHexFloat(w[1], out.step) || out.step <= 0.f ||
                out.step > 1.f)
                return fail("expected 'step SECONDS' (a frame length above 0 and at most 1)");
            stage = Stage::Entries;
            continue;
        }
        // Entries and the end line: each names its frame.
        std::int64_t frame = 0;
        if (w.size() < 2 || !parseWhole(w[1], frame) || frame < 1)
            return fail("'" + std::string(w[0]) + "' without a frame number");
        // Equal frames are allowed, since one frame can take several events and their order in the
        // file is kept. The end line goes through the same test, so "end 119" after an entry for
        // frame 120 is refused. ReplayPlayer's cursor depends on this order.
        if (frame < lastFrame)
            return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
        lastFrame = frame;
        const std::string at = "frame " + std::to_string(frame) + ": ";
        ReplayEntry e;
        e.frame = frame;
        if (w[0] == "end") {
            if (w.size() != 3 || !parseHex64(w[2], out.endHash))
                return fail(at + "expected 'end FRAME HASH'");
            out.endFrame = frame;
            stage = Stage::Done;
            continue;
        }
        if (w[0] == "ev") {
            if (w.size() != 4) return fail(at + "expected 'ev FRAME KIND CONTROL'");
            if (w[2] == "press")
                e.kind = ReplayEntry::Kind::Press;
            else if (w[2] == "release")
                e.kind = ReplayEntry::Kind::Release;
            else if (w[2] == "tap")
                e.kind = ReplayEntry::Kind::Tap;
            else
                return fail(at + "unknown event '" + std::string(w[2]) + "'");
            // The name is checked instead of unescaped, matching writeReplay, which puts it on the
            // line as it is.
            if (!validControl(w[3])) return fail(at + "'" + std::string(w[3]) + "' is not a control name");
            e.text = std::string(w[3]);
        } else if (w[0] == "console") {
            if (w.size() != 3 || !unescape(w[2], e.text)) return fail(at + "expected 'console FRAME LINE'");
            e.kind = ReplayEntry::Kind::Console;
        } else if (w[0] == "pointer") {
            if (w.size() == 3 && w[2] == "up") {
                e.kind = ReplayEntry::Kind::PointerUp;
            } else if (w.size() == 5 && (w[2] == "down" || w[2] == "move")) {
                e.kind = w[2] == "down" ? ReplayEntry::Kind::PointerDown : ReplayEntry::Kind::PointerMove;
                if (!parseSignedHexFloat(w[3], e.point.x) || !parseSignedHexFloat(w[4], e.point.y))
                    return fail(at + "the pointer's point is not two numbers");
            } else {
                return fail(at + "expected 'pointer FRAME down|move X Y' or 'pointer FRAME up'");
            }
        } else if (w[0] == "key") {
            // The limit of 40 applies after unescaping, so "%20" counts as one byte.
            if (w.size() != 3 || !unescape(w[2], e.text) || e.text.empty() || e.text.size() > 40)
                return fail(at + "expected 'key FRAME NAME' (a key's name, at most 40 bytes)");
            e.kind = ReplayEntry::Kind::Key;
        } else if (w[0] == "dt") {
            if (w.size() != 3 || !parseHexFloat(w[2], e.seconds) || e.seconds < 0.f || e.seconds > 1.f)
                return fail(at + "expected 'dt FRAME SECONDS' (0 to 1 s)");
            e.kind = ReplayEntry::Kind::FrameLength;
        } else {
            return fail(at + "unknown line '" + std::string(w[0]) + "'");
        }
        out.entries.push_back(std::move(e));
    }
    if (stage != Stage::Done) {
        error = "line " + std::to_string(lineNo) + ": the file ends before its end line (it was cut short)";
        return false;
    }
    return true;
}

bool readReplayFile(const fs::path& file, Replay& out, std::string& error) {
    std::error_code ec;
    // The size is asked for first so that an oversized file is turned down without being loaded
    // into memory. A missing file already fails here, through ec.
    const auto size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot read '" + file.string() + "': " + ec.message();
        return false;
    }
    if (size > kMaxReplayBytes) {
        error = "'" + file.string() + "' is too large for a replay (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = "cannot read '" + file.string() + "'";
        return false;
    }
    if (!parseReplay(text.str(), out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// Writes to a ".part" file beside the target and renames it into place, so an interrupted write
// does not leave half a replay under the real name. The folder scans below pass over ".part" files
// because they ask for names ending in ".replay".
bool writeReplayFile(const fs::path& file, const Replay& replay, std::string& error) {
    std::error_code ec;
    // An error here is not tested by itself: if the folder is missing, opening the temporary file
    // fails and is reported below.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const fs::path temp = file.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << writeReplay(replay);
        // Buffered output can fail as late as the flush, so the stream is tested after it. The
        // enclosing block then closes the file before the rename, which Windows needs.
        out.flush();
        if (!out) {
            error = "cannot write '" + temp.string() + "'";
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        error = "cannot write '" + file.string() + "': " + ec.message();
        // This reuses ec, so the message has to be built before it.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::vector<std::pair<std::string, std::uint64_t>> contentDigest(const fs::path& contentDir) {
    std::vector<std::pair<std::string, std::uint64_t>> out;
    std::error_code ec;
    const fs::path data = contentDir / "data";
    // The error_code forms are used so that a missing data folder gives an empty list instead of
    // an exception.
    for (auto it = fs::recursive_directory_iterator(data, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Names are relative and use forward slashes on every platform, such as
        // "data/weapons.json", so lists made on different systems can be compared.
        const std::string name = ("data" / fs::relative(it->path(), data, ec)).generic_string();
        out.emplace_back(name, fileDigest(it->path()));
    }
    // Directory iteration has no set order; sorting gives the same files the same list.
    std::sort(out.begin(), out.end());
    return out;
}

// A different version is returned at once, without looking at the content. Otherwise the lists are
// compared both ways: the first loop finds missing and changed files, the second finds files the
// recording did not have. Names are searched for, so the order of either list does not matter.
std::string replayMismatch(const Replay& replay, std::string_view version,
                           const std::vector<std::pair<std::string, std::uint64_t>>& content) {
    if (replay.version != version)
        return "the replay was recorded by relvano " + replay.version + "; this is relvano " +
               std::string(version);
    std::vector<std::string> differ;
    // Plain references, not structured bindings: clang 14 cannot capture a binding in a lambda.
    for (const auto& recorded : replay.content) {
        const std::string& name = recorded.first;
        auto it =
            std::find_if(content.begin(), content.end(), [&](const auto& c) { return c.first == name; });
        if (it == content.end())
            differ.push_back(name + " (missing here)");
        else if (it->second != recorded.second)
            differ.push_back(name + " (changed)");
    }
    for (const auto& here : content) {
        const std::string& name = here.first;
        auto it = std::find_if(replay.content.begin(), replay.content.end(),
                               [&](const auto& c) { return c.first == name; });
        if (it == replay.content.end()) differ.push_back(name + " (new here)");
    }
    if (differ.empty()) return {};
    std::string msg = "the content differs from the recorded run's: ";
    for (std::size_t i = 0; i < differ.size(); ++i)
        msg += (i ? ", " : "") + differ[i];
    return msg;
}

// Keys are sorted so that equal saves give equal replay text, whatever order the store lists them
// in. Keys for which readPref has no value are left out.
std::vector<std::pair<std::string, eng::Value>> snapshotPrefs(const eng::PrefsStore& prefs) {
    std::vector<std::pair<std::string, eng::Value>> out;
    auto keys = prefs.keys();
    std::sort(keys.begin(), keys.end());
    for (const std::string& k : keys)
        if (auto v = readPref(prefs, k)) out.emplace_back(k, *v);
    return out;
}

void restorePrefs(eng::PrefsStore& prefs, const std::vector<std::pair<std::string, eng::Value>>& saved) {
    // Everything is cleared first; otherwise a key absent from the snapshot would survive and the
    // run would start from different saves.
    prefs.deleteAll();
    for (const auto& [k, v] : saved) {
        switch (v.type) {
        case eng::Value::Type::Int:
            prefs.setInt(k, v.i);
            break;
        case eng::Value::Type::Bool:
            // The store is given a Bool as an integer, 1 or 0.
            prefs.setInt(k, v.b ? 1 : 0);
            break;
        case eng::Value::Type::Float:
            prefs.setFloat(k, v.f);
            break;
        case eng::Value::Type::String:
            prefs.setString(k, v.s);
            break;
        case eng::Value::Type::None:
            break;
        }
    }
}

// The saves and advert settings are copied here and not in start(), so anything the launch changes
// in them is not mistaken for the starting state.
ReplayRecorder::ReplayRecorder(eng::Runtime& runtime, std::string version, std::uint64_t seed,
                               std::vector<std::pair<std::string, std::uint64_t>> content, float step)
    : runtime_(runtime) {
    replay_.version = std::move(version);
    replay_.seed = seed;
    replay_.content = std::move(content);
    replay_.prefs = snapshotPrefs(runtime.prefs());
    replay_.adverts = runtime.adSettings();
    replay_.step = step;
}

void ReplayRecorder::start() {
    // The callback holds a raw this. The destructor takes it off again, so the runtime must
    // outlive the recorder.
    runtime_.input.setRecorder(
        [this](eng::Input::EventKind kind, const std::string& control, eng::Vec2 point) {
            using K = eng::Input::EventKind;
            ReplayEntry e;
            // Stamped with the current count, whereas beforeFrame and console add one because they
            // speak of the frame about to run. ReplayPlayer hands over an entry for frame 120
            // while frameCount is still 119.
            e.frame = runtime_.time.frameCount;
            switch (kind) {
            case K::Press:
                e.kind = ReplayEntry::Kind::Press;
                break;
            case K::Release:
                e.kind = ReplayEntry::Kind::Release;
                break;
            case K::Tap:
                e.kind = ReplayEntry::Kind::Tap;
                break;
            case K::PointerDown:
                e.kind = ReplayEntry::Kind::PointerDown;
                break;
            case K::PointerMove:
                e.kind = ReplayEntry::Kind::PointerMove;
                break;
            case K::PointerUp:
                e.kind = ReplayEntry::Kind::PointerUp;
                break;
            case K::Key:
                e.kind = ReplayEntry::Kind::Key;
                break;
            }
            // Text and point are copied for every kind; writeReplay puts out just the one its line
            // form uses.
            e.text = control;
            e.point = point;
            replay_.entries.push_back(std::move(e));
        });
}

ReplayRecorder::~ReplayRecorder() {
    runtime_.input.setRecorder(nullptr);
}

void ReplayRecorder::beforeFrame(float seconds) {
    // An exact comparison is right here: a frame without an entry is played with replay_.step, so
    // even a tiny difference has to be recorded. Call this before the frame runs, or frameCount +
    // 1 names the wrong one.
    if (seconds == replay_.step) return;
    ReplayEntry e;
    e.frame = runtime_.time.frameCount + 1;
    e.kind = ReplayEntry::Kind::FrameLength;
    e.seconds = seconds;
    replay_.entries.push_back(std::move(e));
}

void ReplayRecorder::console(std::string_view line) {
    ReplayEntry e;
    e.frame = runtime_.time.frameCount + 1;
    e.kind = ReplayEntry::Kind::Console;
    e.text = std::string(line);
    replay_.entries.push_back(std::move(e));
}

Replay ReplayRecorder::finish() {
    // At least 1, because parseReplay refuses a frame below 1. It has to be set before the entries
    // are trimmed against it; an entry beyond it would put the end line out of order.
    replay_.endFrame = std::max<std::int64_t>(1, runtime_.time.frameCount);
    replay_.endHash = stateHash(runtime_.scene(), &runtime_.prefs());
    // Console lines and window frames recorded after the last frame ran never took effect.
    std::erase_if(replay_.entries, [&](const ReplayEntry& e) { return e.frame > replay_.endFrame; });
    // Returns a copy; the input callback stays in place until the recorder is destroyed.
    return replay_;
}

// Counts frames only; the end hash plays no part in it.
bool ReplayPlayer::finished(const eng::Runtime& runtime) const {
    return runtime.time.frameCount >= replay_.endFrame;
}

// Call once before each frame. With frameCount at 119 it takes the entries for frame 120 in order,
// stops at the first later one, and returns that frame's "dt" length or else the usual step. The
// Replay is held by reference and must outlive the player.
float ReplayPlayer::beforeFrame(eng::Runtime& runtime) {
    const std::int64_t frame = runtime.time.frameCount + 1;
    float seconds = replay_.step;
    while (next_ < replay_.entries.size() && replay_.entries[next_].frame <= frame) {
        const ReplayEntry& e = replay_.entries[next_++];
        // An entry for a frame already past is consumed but not played, since input queued late
        // would land on the wrong frame.
        if (e.frame < frame) continue;
        switch (e.kind) {
        case ReplayEntry::Kind::Press:
            runtime.input.queuePress(e.text);
            break;
        case ReplayEntry::Kind::Release:
            runtime.input.queueRelease(e.text);
            break;
        case ReplayEntry::Kind::Tap:
            runtime.input.queueTap(e.text);
            break;
        case ReplayEntry::Kind::Console:
            // Console lines are run at once, before the frame, while input events are handed to
            // the runtime's queue. An empty callback skips them.
            if (console_) console_(e.text);
            break;
        case ReplayEntry::Kind::FrameLength:
            seconds = e.seconds;
            break;
        case ReplayEntry::Kind::PointerDown:
            runtime.input.queuePointerDown(e.point);
            break;
        case ReplayEntry::Kind::PointerMove:
            runtime.input.queuePointerMove(e.point);
            break;
        case ReplayEntry::Kind::PointerUp:
            runtime.input.queuePointerUp();
            break;
        case ReplayEntry::Kind::Key:
            runtime.input.queueKey(e.text);
            break;
        }
    }
    return seconds;
}

fs::path replayFolder(const fs::path& dataDir) {
    return dataDir / "replays";
}

bool keepReplay(const fs::path& dataDir, const Replay& replay, std::string& error) {
    const fs::path folder = replayFolder(dataDir);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Numbered files: the newest is the highest number, whatever the clock says.
    std::vector<std::pair<std::int64_t, fs::path>> kept;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::int64_t n = 0;
        // The two fixed parts take 4 and 7 characters and cannot overlap, so the length does not
        // go below zero: "run-000012.replay" has 17, leaving the 6 digits. "run-.replay" leaves
        // none and is refused by parseWhole.
        if (name.starts_with("run-") && name.ends_with(".replay") &&
            parseWhole(std::string_view(name).substr(4, name.size() - 4 - 7), n))
            kept.emplace_back(n, it->path());
    }
    // Pairs sort by number first, so run 1000000 comes after 999999 although its name is longer
    // than the six-digit padding.
    std::sort(kept.begin(), kept.end());
    const std::int64_t number = kept.empty() ? 1 : kept.back().first + 1;
    char name[64];
    std::snprintf(name, sizeof name, "run-%06lld.replay", static_cast<long long>(number));
    // The new run is written before old ones are removed, so a failed write costs no earlier
    // replay.
    if (!writeReplayFile(folder / name, replay, error)) return false;
    kept.emplace_back(number, folder / name);
    // With runs 3 to 12 kept, saving 13 makes eleven, and run 3 goes. The entry leaves the list
    // even if its file cannot be removed, so the loop ends.
    while (kept.size() > static_cast<std::size_t>(kKeptReplays)) {
        fs::remove(kept.front().second, ec);
        kept.erase(kept.begin());
    }
    return true;
}

// Picks the highest number by file name alone, by the same name rule as keepReplay, without
// opening the file. A missing folder or one with no matching name gives nullopt.
std::optional<fs::path> lastReplay(const fs::path& dataDir) {
    std::error_code ec;
    std::optional<std::pair<std::int64_t, fs::path>> best;
    for (auto it = fs::directory_iterator(replayFolder(dataDir), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::int64_t n = 0;
        if (name.starts_with("run-") && name.ends_with(".replay") &&
            parseWhole(std::string_view(name).substr(4, name.size() - 4 - 7), n) &&
            (!best || n > best->first))
            best.emplace(n, it->path());
    }
    if (!best) return std::nullopt;
    return best->second;
}

} // namespace relvano::app
