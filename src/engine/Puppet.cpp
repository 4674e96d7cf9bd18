/*
 * Turns JSON descriptions of jointed figures into Puppet values and works out where their pictures
 * go at one moment. PuppetLibrary reads its folder on the first query, and each file passes
 * through loadPuppet and readPuppet, where the Reader helpers collect problems. Names become
 * indices during reading, so parts are read before the weapon and poses, and poses before the
 * default pose, rules and flags. At run time choose picks a pose and weapon from a sequence name,
 * applyFlag alters a PuppetMoment, and place samples the pose's tracks and writes the placements.
 * Reordering parts or poses after reading would break the stored indices.
 */
#include "engine/Puppet.h"

#include "engine/JsonReader.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <system_error>

namespace eng {

using nlohmann::json;

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// The cast through unsigned char is needed because tolower is undefined for a negative char, which
// a non-ASCII byte can be.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Accepts 1 to 128 bytes of letters, digits, '_' and '-'. Dots and slashes are refused, so an
// accepted id used as a file name cannot point to another folder. With allowWeapon the text
// {weapon} may also appear, any number of times; a lone '{' still fails.
bool artIdChars(std::string_view id, bool allowWeapon) {
    if (id.empty() || id.size() > 128) return false;
    std::string_view rest = id;
    while (!rest.empty()) {
        if (allowWeapon && rest.starts_with("{weapon}")) {
            // 8 is the length of "{weapon}"; weaponArt replaces the same 8 characters.
            rest.remove_prefix(8);
            continue;
        }
        const char c = rest.front();
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
        rest.remove_prefix(1);
    }
    return true;
}

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Combines two maps so that local is applied first and this one after it, which is how a
    // child's map is carried into its parent's space. Example: place({10, 0}, 90).then(place({5,
    // 0}, 0)) sends the child's origin to (10, 5), because the parent's quarter turn takes (5, 0)
    // to (0, 5) before adding 10. Swapping the two gives a different result.
    Affine then(const Affine& local) const {
        return {a * local.a + c * local.b,        b * local.a + d * local.b,
                a * local.c + c * local.d,        b * local.c + d * local.d,
                a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
    // Rotation about the local origin followed by a shift; a positive angle turns the x axis
    // towards positive y.
    static Affine place(Vec2 offset, float degrees) {
        const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, offset.x, offset.y};
    }
};

float ease(float u, bool smooth) {
    return smooth ? u * u * (3.f - 2.f * u) : u;
}

// The pose's value for one part at time t (already wrapped or clamped).
PuppetKey sample(const std::vector<PuppetKey>& track, float t, bool loop, bool smooth) {
    // A part the pose does not key gets a default key, which place adds to the part's own offset
    // and angle. A single key holds for the whole pose.
    if (track.empty()) return {};
    if (track.size() == 1) return track.front();
    const PuppetKey* before = nullptr;
    const PuppetKey* after = nullptr;
    float t0 = 0.f, t1 = 0.f;
    // Relies on the order readPose leaves: keys sorted by t. Before ends as the last key at or
    // before t, after as the first one past it. Two keys with the same t therefore make a jump:
    // the first is approached from the left, the second holds from that time on.
    for (const PuppetKey& k : track) {
        if (k.t <= t) before = &k;
        if (k.t > t) {
            after = &k;
            break;
        }
    }
    // Time lies before the first key. A loop blends from the last key, moved back one cycle: with
    // keys at 0.2 and 0.8 and t = 0.1, the span runs from -0.2 to 0.2 and u is 0.75 before easing.
    if (!before) {
        if (!loop) return track.front();
        before = &track.back();
        after = &track.front();
        t0 = before->t - 1.f;
        t1 = after->t;
    } else if (!after) {
        // Time lies at or past the last key. A loop blends towards the first key, moved on one
        // cycle: with keys at 0.2 and 0.8 and t = 0.9, the span runs from 0.8 to 1.2 and u is
        // 0.25. Without looping the last key holds.
        if (!loop) return *before;
        after = &track.front();
        t0 = before->t;
        t1 = after->t + 1.f;
    } else {
        t0 = before->t;
        t1 = after->t;
    }
    const float span = t1 - t0;
    // A looping track with keys at 0 and 1 has a wrap-around span of zero; taking the later key
    // outright there avoids a division by zero.
    const float u = span > 1e-6f ? ease(std::clamp((t - t0) / span, 0.f, 1.f), smooth) : 1.f;
    PuppetKey k;
    k.t = t;
    // Angles blend as plain numbers, with no search for the shorter way round: 350 to 10 passes
    // through 180. A file that wants the short turn writes 370 instead of 10.
    k.angle = before->angle + (after->angle - before->angle) * u;
    k.offset = before->offset + (after->offset - before->offset) * u;
    return k;
}

// Reads the parts of a definition with one message per problem, naming the file and the path
// of the field.
struct Reader {
    JsonReader& file;
    // Goes false at the first problem and is not set back, so reading can go on collecting
    // messages and readPuppet can check once at the end of each stage.
    bool ok = true;

    void fail(const std::string& where, const std::string& what) {
        file.fail(where, what);
        ok = false;
    }

    // Reports fields outside the known list, so a misspelt optional field becomes an error instead
    // of quietly leaving the default. At the top level where is empty and the key stands without a
    // leading dot.
    void unknownKeys(const json& obj, std::initializer_list<const char*> known, const std::string& where) {
        for (const auto& item : obj.items()) {
            const std::string& key = item.key();
            if (std::none_of(known.begin(), known.end(), [&key](const char* k) { return key == k; }))
                fail(where.empty() ? key : where + "." + key, "unknown field");
        }
    }

    bool object(const json& v, const std::string& where) {
        if (v.is_object()) return true;
        fail(where, "expected an object");
        return false;
    }

    // Leaves out unchanged on failure, as the other typed readers here do, so the caller's default
    // stays in place. Only the parent field passes allowEmpty.
    bool string(const json& v, const std::string& where, std::string& out, bool allowEmpty = false) {
        if (!v.is_string() || (!allowEmpty && v.get_ref<const std::string&>().empty())) {
            fail(where, std::string(allowEmpty ? "expected a string" : "expected a non-empty string") +
                            ", got " + describeJson(v));
            return false;
        }
        if (v.get_ref<const std::string&>().size() > 200) {
            fail(where, "expected a name of at most 200 bytes, got " + describeJson(v));
            return false;
        }
        out = v.get<std::string>();
        return true;
    }

    bool number(const json& v, const std::string& where, float& out, float min = -1e6f, float max = 1e6f) {
        if (!v.is_number()) {
            fail(where, "expected a number");
            return false;
        }
        const double d = v.get<double>();
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused as well. The check runs on the double, before narrowing to float.
        if (!(d >= min && d <= max)) {
            fail(where, "expected a number from " + trim(min) + " to " + trim(max));
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    bool boolean(const json& v, const std::string& where, bool& out) {
        if (!v.is_boolean()) {
            fail(where, "expected true or false");
            return false;
        }
        out = v.get<bool>();
        return true;
    }

    bool vec2(const json& v, const std::string& where, Vec2& out, bool positive = false) {
        // The size is tested before the elements are indexed, and both elements must be numbers
        // before get<double> is called, since get throws on another type.
        const bool shape = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
        if (!shape) {
            fail(where, std::string(positive ? "expected two positive numbers" : "expected two numbers") +
                            ", got " + describeJson(v));
            return false;
        }
        const double x = v[0].get<double>(), y = v[1].get<double>();
        const bool finite =
            std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= 1e6 && std::fabs(y) <= 1e6;
        if (!finite || (positive && (x <= 0 || y <= 0))) {
            fail(where, positive ? "expected two positive numbers" : "expected two numbers");
            return false;
        }
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }

    bool color(const json& v, const std::string& where, Color& out) {
        const bool shape = v.is_array() && (v.size() == 3 || v.size() == 4) &&
                           std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); });
        if (!shape) {
            fail(where, "expected a colour [r, g, b] or [r, g, b, a], each 0 to 1");
            return false;
        }
        // Alpha starts at 1, so a three-number colour comes out opaque.
        float ch[4] = {1.f, 1.f, 1.f, 1.f};
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double d = v[i].get<double>();
            if (!(d >= 0.0 && d <= 1.0)) {
                fail(where, "expected a colour [r, g, b] or [r, g, b, a], each 0 to 1");
                return false;
            }
            ch[i] = static_cast<float>(d);
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }

    // An array of names, each one resolved by find (-1: unknown).
    template <class Find>
    bool names(const json& v, const std::string& where, const char* what, Find find, std::vector<int>& out) {
        if (!v.is_array()) {
            fail(where, std::string("expected an array of ") + what + " names");
            return false;
        }
        // A bad entry does not end the loop, so one run reports every wrong name in the list. Out
        // still receives the indices that did resolve; the Reader's ok flag is what keeps a
        // partial list from being used.
        bool good = true;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            std::string n;
            if (!string(v[i], at, n)) {
                good = false;
                continue;
            }
            const int index = find(n);
            if (index < 0) {
                fail(at, std::string("no ") + what + " named \"" + n + "\"");
                good = false;
                continue;
            }
            out.push_back(index);
        }
        return good;
    }

    // Shortens a limit for a message: to_string gives 3600.000000, the zeros go, then the dot,
    // leaving 3600. The dot stops the loop before it can eat the zeros of 3600 itself.
    static std::string trim(float f) {
        std::string s = std::to_string(f);
        while (s.size() > 1 && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

// Appends the part even when some of its fields failed, so later parts naming it as parent do not
// raise further errors. That is harmless because readPuppet drops the whole puppet once ok is
// false.
void readPart(Reader& r, const json& v, const std::string& at, Puppet& p) {
    PuppetPart part;
    if (!r.object(v, at)) return;
    r.unknownKeys(v, {"name", "art", "size", "pivot", "parent", "offset", "angle", "z", "tint", "hidden"},
                  at);
    // A const json may only be indexed with a key it holds, hence the contains test before each
    // lookup in these readers. The new part is not in p yet, so findPart can only find an earlier
    // one of the same name.
    if (!v.contains("name")) {
        r.fail(at + ".name", "missing");
    } else if (r.string(v["name"], at + ".name", part.name) && p.findPart(part.name) >= 0) {
        r.fail(at + ".name", "a part named \"" + part.name + "\" is already listed");
    }
    if (v.contains("art") && r.string(v["art"], at + ".art", part.art) && !artIdChars(part.art, false))
        r.fail(at + ".art", "\"" + part.art + "\" is not an art id (letters, digits, '_' and '-')");
    if (!v.contains("size"))
        r.fail(at + ".size", "missing");
    else
        r.vec2(v["size"], at + ".size", part.size, true);
    if (v.contains("pivot")) r.vec2(v["pivot"], at + ".pivot", part.pivot);
    if (v.contains("offset")) r.vec2(v["offset"], at + ".offset", part.offset);
    if (v.contains("angle")) r.number(v["angle"], at + ".angle", part.angle, -3600.f, 3600.f);
    if (v.contains("z")) {
        if (!v["z"].is_number_integer() || std::abs(v["z"].get<long long>()) > 10000)
            r.fail(at + ".z", "expected an integer from -10000 to 10000");
        else
            part.z = v["z"].get<int>();
    }
    if (v.contains("tint")) r.color(v["tint"], at + ".tint", part.tint);
    if (v.contains("hidden")) r.boolean(v["hidden"], at + ".hidden", part.hidden);
    if (v.contains("parent")) {
        std::string parent;
        // An empty parent is accepted and means the same as no parent field: the part hangs from
        // the puppet's own origin.
        if (r.string(v["parent"], at + ".parent", parent, true) && !parent.empty()) {
            part.parent = p.findPart(parent);
            // Parents come first, which also rules out loops.
            if (part.parent < 0)
                r.fail(at + ".parent", "no part named \"" + parent + "\" is listed before this one");
        }
    }
    p.parts.push_back(std::move(part));
}

// Fills in the part that holds the weapon and the per-weapon changes to it. It runs after the
// parts are complete, so unlike a parent, the weapon part may stand anywhere in the list.
void readWeapon(Reader& r, const json& v, const std::string& at, Puppet& p) {
    if (!r.object(v, at)) return;
    r.unknownKeys(v, {"part", "art", "weapons"}, at);
    std::string partName;
    if (!v.contains("part")) {
        r.fail(at + ".part", "missing");
    } else if (r.string(v["part"], at + ".part", partName)) {
        p.weaponPart = p.findPart(partName);
        if (p.weaponPart < 0) r.fail(at + ".part", "no part named \"" + partName + "\"");
    }
    if (v.contains("art") && r.string(v["art"], at + ".art", p.weaponArtPattern) &&
        !artIdChars(p.weaponArtPattern, true))
        r.fail(at + ".art",
               "\"" + p.weaponArtPattern + "\" is not an art id (letters, digits, '_', '-' and {weapon})");
    if (!v.contains("weapons")) return;
    const json& list = v["weapons"];
    if (!r.object(list, at + ".weapons")) return;
    for (const auto& [weaponName, w] : list.items()) {
        const std::string wat = at + ".weapons." + weaponName;
        if (!r.object(w, wat)) continue;
        r.unknownKeys(w, {"art", "size", "pivot", "offset", "angle", "show"}, wat);
        PuppetWeapon weapon;
        if (w.contains("art") && r.string(w["art"], wat + ".art", weapon.art) &&
            !artIdChars(weapon.art, false))
            r.fail(wat + ".art", "\"" + weapon.art + "\" is not an art id (letters, digits, '_' and '-')");
        // The has flags record which fields the file really gave, so place can tell an offset of
        // zero from no offset and fall back to the weapon part's own value.
        if (w.contains("size")) weapon.hasSize = r.vec2(w["size"], wat + ".size", weapon.size, true);
        if (w.contains("pivot")) weapon.hasPivot = r.vec2(w["pivot"], wat + ".pivot", weapon.pivot);
        if (w.contains("offset")) weapon.hasOffset = r.vec2(w["offset"], wat + ".offset", weapon.offset);
        if (w.contains("angle"))
            weapon.hasAngle = r.number(w["angle"], wat + ".angle", weapon.angle, -3600.f, 3600.f);
        if (w.contains("show")) {
            std::vector<int> shown;
            r.names(
                w["show"], wat + ".show", "part", [&p](const std::string& n) { return p.findPart(n); },
                shown);
            // The indices come from findPart, and readPuppet has already refused more than
            // kMaxPuppetParts parts, so they stay within the range place works with.
            for (int i : shown)
                weapon.show.set(static_cast<std::size_t>(i));
        }
        p.weapons.emplace(weaponName, std::move(weapon));
    }
}

void readPose(Reader& r, const std::string& poseName, const json& v, const std::string& at, PuppetPose& pose,
              const Puppet& p) {
    pose.name = poseName;
    // One track per part, made before anything can return early, because place looks up
    // pose.tracks by part index even for a pose without keys.
    pose.tracks.assign(p.parts.size(), {});
    if (!r.object(v, at)) return;
    r.unknownKeys(v, {"loop", "smooth", "seconds", "tint", "hide", "show", "keys"}, at);
    if (v.contains("loop")) r.boolean(v["loop"], at + ".loop", pose.loop);
    if (v.contains("smooth")) r.boolean(v["smooth"], at + ".smooth", pose.smooth);
    if (v.contains("seconds")) r.number(v["seconds"], at + ".seconds", pose.seconds, 0.01f, 600.f);
    if (v.contains("tint")) r.color(v["tint"], at + ".tint", pose.tint);
    if (v.contains("hide")) {
        std::vector<int> hidden;
        r.names(
            v["hide"], at + ".hide", "part", [&p](const std::string& n) { return p.findPart(n); }, hidden);
        for (int i : hidden)
            pose.hide.set(static_cast<std::size_t>(i));
    }
    if (!v.contains("keys")) return; // the rest pose
    const json& keys = v["keys"];
    if (!keys.is_array()) {
        r.fail(at + ".keys", "expected an array of key frames");
        return;
    }
    // A key frame may name just some of the parts. A part left out gets no key at that time and
    // blends between its own neighbouring keys, so each part's track can have its own timing.
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string kat = at + ".keys[" + std::to_string(k) + "]";
        const json& key = keys[k];
        if (!r.object(key, kat)) continue;
        r.unknownKeys(key, {"t", "parts"}, kat);
        float t = 0.f;
        if (!key.contains("t")) {
            r.fail(kat + ".t", "missing");
            continue;
        }
        if (!r.number(key["t"], kat + ".t", t, 0.f, 1.f)) continue;
        if (!key.contains("parts")) continue;
        const json& parts = key["parts"];
        if (!r.object(parts, kat + ".parts")) continue;
        for (const auto& [partName, value] : parts.items()) {
            const std::string pat = kat + ".parts." + partName;
            const int part = p.findPart(partName);
            if (part < 0) {
                r.fail(pat, "no part named \"" + partName + "\"");
                continue;
            }
            // Every part in the frame receives the frame's t. An angle or offset not given keeps
            // the default key's value; it is not carried over from the previous frame.
            PuppetKey pk;
            pk.t = t;
            if (value.is_number()) { // shorthand: just the angle
                r.number(value, pat, pk.angle, -3600.f, 3600.f);
            } else if (r.object(value, pat)) {
                r.unknownKeys(value, {"angle", "offset"}, pat);
                if (value.contains("angle"))
                    r.number(value["angle"], pat + ".angle", pk.angle, -3600.f, 3600.f);
                if (value.contains("offset")) r.vec2(value["offset"], pat + ".offset", pk.offset);
            }
            pose.tracks[static_cast<std::size_t>(part)].push_back(pk);
        }
    }
    // Frames may be listed in any order, while sample needs them by time. The stable sort keeps
    // file order for equal times, which decides the two sides of a jump.
    for (auto& track : pose.tracks)
        std::stable_sort(track.begin(), track.end(),
                         [](const PuppetKey& a, const PuppetKey& b) { return a.t < b.t; });
}

// Reads one change that applies while a condition of the object holds. Pose names are looked up at
// once, so the poses must already be complete.
void readFlag(Reader& r, const json& v, const std::string& at, PuppetFlag& flag, const Puppet& p) {
    if (!r.object(v, at)) return;
    r.unknownKeys(v, {"field", "state", "pose", "unless", "hide", "tint"}, at);
    if (v.contains("field")) r.string(v["field"], at + ".field", flag.field);
    if (v.contains("state")) r.string(v["state"], at + ".state", flag.state);
    // The two sides are equal when both fields are present or both are missing, so exactly one of
    // them passes.
    if (v.contains("field") == v.contains("state"))
        r.fail(
            at,
            "expected one of \"field\" (a true field of the object) or \"state\" (text in the state's name)");
    auto findPose = [&p](const std::string& n) { return p.findPose(n); };
    if (v.contains("pose")) {
        std::string poseName;
        if (r.string(v["pose"], at + ".pose", poseName)) {
            flag.pose = p.findPose(poseName);
            if (flag.pose < 0) r.fail(at + ".pose", "no pose named \"" + poseName + "\"");
        }
    }
    if (v.contains("unless")) r.names(v["unless"], at + ".unless", "pose", findPose, flag.unless);
    if (v.contains("hide")) {
        std::vector<int> hidden;
        r.names(
            v["hide"], at + ".hide", "part", [&p](const std::string& n) { return p.findPart(n); }, hidden);
        for (int i : hidden)
            flag.hide.set(static_cast<std::size_t>(i));
    }
    if (v.contains("tint")) r.color(v["tint"], at + ".tint", flag.tint);
}

} // namespace

// Matches the whole text, ignoring case, with '*' standing for any run of characters, including
// none. On a mismatch the latest '*' takes one more character and matching restarts behind it.
// Example: "*ab" against "aab" fails at the second 'a', the star takes the first 'a', and the
// remaining "ab" matches. An empty pattern matches only empty text.
bool matchPattern(std::string_view pattern, std::string_view text) {
    // Greedy wildcard match with one backtrack point: linear enough for names this short.
    std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && lower(pattern[p]) == lower(text[t])) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern may only be stars.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Exact, case-sensitive search in list order; -1 when there is none, which the readers turn into
// an error.
int Puppet::findPart(std::string_view n) const {
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == n) return static_cast<int>(i);
    return -1;
}

int Puppet::findPose(std::string_view n) const {
    for (std::size_t i = 0; i < poses.size(); ++i)
        if (poses[i].name == n) return static_cast<int>(i);
    return -1;
}

// Picks the pose in a fixed order: the first matching rule, then a pose with the sequence's full
// name, then one named like the text before the first underscore, then the default. The weapon is
// what follows that underscore whichever way the pose was found: "run_ak_47" gives weapon "ak_47"
// and prefix "run". Rules ignore case, pose names do not.
Puppet::Choice Puppet::choose(std::string_view sequence) const {
    Choice c;
    c.pose = defaultPose;
    const std::size_t underscore = sequence.find('_');
    if (underscore != std::string_view::npos) c.weapon = sequence.substr(underscore + 1);
    if (sequence.empty()) return c;
    for (const PuppetRule& rule : rules)
        if (matchPattern(rule.pattern, sequence)) {
            c.pose = rule.pose;
            return c;
        }
    if (const int exact = findPose(sequence); exact >= 0) {
        c.pose = exact;
        return c;
    }
    if (underscore != std::string_view::npos)
        if (const int byPrefix = findPose(sequence.substr(0, underscore)); byPrefix >= 0) c.pose = byPrefix;
    return c;
}

void Puppet::applyFlag(const PuppetFlag& flag, PuppetMoment& moment) const {
    // Tests the pose the moment has now, which an earlier flag may have changed, so the order in
    // which flags are applied matters. A match skips the whole flag, its hidden parts and tint
    // included.
    if (std::find(flag.unless.begin(), flag.unless.end(), moment.pose) != flag.unless.end()) return;
    if (flag.pose >= 0) moment.pose = flag.pose;
    // Hidden parts and tints add up over several flags, while the pose is replaced: the last flag
    // that sets one wins.
    moment.hide |= flag.hide;
    moment.tint = moment.tint * flag.tint;
}

// An art id given for the weapon itself comes first, then the pattern: "gun_{weapon}" with "ak47"
// gives "gun_ak47". An empty result means nothing to show, and place then hides the weapon part.
// Pattern results are kept in patternArt_, even from this const method, so repeated calls do not
// rebuild the string; changing the pattern later would leave old results there.
std::string_view Puppet::weaponArt(std::string_view weapon) const {
    if (weapon.empty()) return {};
    if (auto it = weapons.find(weapon); it != weapons.end() && !it->second.art.empty()) return it->second.art;
    if (weaponArtPattern.empty()) return {};
    if (auto it = patternArt_.find(weapon); it != patternArt_.end()) return it->second;
    std::string art = weaponArtPattern;
    // The search resumes behind the inserted name. Searching from the start again would never end
    // for a weapon name that itself contained {weapon}.
    for (std::size_t at = art.find("{weapon}"); at != std::string::npos;
         at = art.find("{weapon}", at + weapon.size()))
        art.replace(at, 8, weapon);
    // A name from outside (a sequence name) must still make a safe file name.
    if (!artIdChars(art, false)) art.clear();
    // A refused name is stored as empty text too, so it is checked once and not on each call.
    return patternArt_.emplace(std::string(weapon), std::move(art)).first->second;
}

// Replaces the contents of out with the visible pictures, back to front. The first pass computes
// every part's map and visibility in list order, the second walks drawOrder; they are separate
// because a child may be drawn behind its parent.
void Puppet::place(const PuppetMoment& moment, std::vector<PuppetPlacement>& out) const {
    out.clear();
    if (poses.empty() || parts.empty()) return;
    const PuppetPose& pose =
        poses[static_cast<std::size_t>(std::clamp<int>(moment.pose, 0, int(poses.size()) - 1))];
    float t = moment.time;
    // Infinity minus its own floor would be NaN and spread into the corners, so a time that is not
    // finite counts as 0.
    if (!std::isfinite(t)) t = 0.f;
    // A looping pose keeps the fraction, so 2.25 becomes 0.25 and -0.25 becomes 0.75. Other poses
    // stop at their last moment.
    t = pose.loop ? t - std::floor(t) : std::clamp(t, 0.f, 1.f);

    const PuppetWeapon* weapon = nullptr;
    std::string_view heldArt;
    if (weaponPart >= 0) {
        // A weapon without an entry of its own still shows if the pattern gives it art; it then
        // uses the weapon part's size, pivot, offset and angle.
        if (auto it = weapons.find(moment.weapon); it != weapons.end()) weapon = &it->second;
        heldArt = weaponArt(moment.weapon);
    }

    // Parents are listed before their children, so one pass in list order places them all.
    std::array<Affine, kMaxPuppetParts> world;
    std::array<bool, kMaxPuppetParts> shown{};
    PuppetPartSet hidden = pose.hide | moment.hide;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PuppetPart& part = parts[i];
        Vec2 offset = part.offset;
        float angle = part.angle;
        bool visible = !part.hidden;
        // The weapon part is shown exactly when there is art to hold, so its own hidden field and
        // the show lists have no say. The hide sets below still apply to it.
        if (static_cast<int>(i) == weaponPart) {
            visible = !heldArt.empty();
            if (weapon && weapon->hasOffset) offset = weapon->offset;
            if (weapon && weapon->hasAngle) angle = weapon->angle;
        } else if ((weapon && weapon->show.test(i)) || pose.show.test(i)) {
            // Show only lifts the part's own hidden setting. A part that is also in a hide set
            // stays hidden, because hide is tested afterwards.
            visible = true;
        }
        const PuppetKey k = sample(pose.tracks[i], t, pose.loop, pose.smooth);
        // Key values are added to the resting offset and angle, or to the weapon's own, so one
        // pose works with weapons held differently.
        const Affine local = Affine::place(offset + k.offset, angle + k.angle);
        world[i] = part.parent >= 0 ? world[static_cast<std::size_t>(part.parent)].then(local) : local;
        // A hidden part hides what hangs from it: no floating hand when the arm is gone.
        shown[i] =
            visible && !hidden.test(i) && (part.parent < 0 || shown[static_cast<std::size_t>(part.parent)]);
    }
    const Color tint = pose.tint * moment.tint;
    for (int index : drawOrder) {
        const auto i = static_cast<std::size_t>(index);
        if (!shown[i]) continue;
        const PuppetPart& part = parts[i];
        Vec2 size = part.size, pivot = part.pivot;
        std::string_view art = part.art;
        if (index == weaponPart) {
            art = heldArt;
            if (weapon && weapon->hasSize) size = weapon->size;
            if (weapon && weapon->hasPivot) pivot = weapon->pivot;
        }
        // A part without art draws nothing but still counts as shown, so it can serve as a bare
        // joint for the parts that hang from it.
        if (art.empty()) continue;
        // The pivot is a fraction of the size and lands on the local origin, which makes it the
        // point the part turns about. Size 40 by 100 with pivot (0.5, 0) gives x from -20 to 20
        // and y from 0 to 100.
        const float x0 = -pivot.x * size.x, x1 = (1.f - pivot.x) * size.x;
        const float y0 = -pivot.y * size.y, y1 = (1.f - pivot.y) * size.y;
        PuppetPlacement placed;
        placed.part = index;
        placed.art = art;
        placed.corners = {world[i].apply({x0, y0}), world[i].apply({x1, y0}), world[i].apply({x1, y1}),
                          world[i].apply({x0, y1})};
        placed.tint = part.tint * tint;
        placed.size = size;
        out.push_back(placed);
    }
}

// The puppet's name is the file name without its extension, so the file name decides which art id
// it answers to. The shownAs text only affects how messages name the file.
bool loadPuppet(const std::filesystem::path& file, Puppet& out, std::vector<std::string>& errors,
                std::string_view shownAs) {
    JsonReader reader(shownAs.empty() ? file.generic_string() : std::string(shownAs), errors);
    if (!reader.open(file)) return false;
    return readPuppet(reader, file.stem().string(), out);
}

// Needs a reader whose document is already open, since root is dereferenced at once. The puppet is
// built in a local and moved to out at the very end, so a failed read leaves out as it was.
bool readPuppet(JsonReader& reader, std::string name, Puppet& out) {
    Reader r{reader};
    const json& doc = *reader.root();
    if (!doc.is_object()) {
        r.fail("", "expected an object, got " + describeJson(doc));
        return false;
    }
    r.unknownKeys(
        doc, {"aliases", "box", "timeline", "defaultPose", "parts", "weapon", "poses", "sequences", "flags"},
        "");

    Puppet p;
    p.name = std::move(name);
    // The timeline is the puppet's own name unless the file gives another.
    p.timeline = p.name;
    if (doc.contains("aliases")) {
        const json& a = doc["aliases"];
        if (!a.is_array()) {
            r.fail("aliases", "expected an array of art ids");
        } else {
            for (std::size_t i = 0; i < a.size(); ++i) {
                std::string alias;
                const std::string at = "aliases[" + std::to_string(i) + "]";
                // An alias that was not a usable string leaves the variable empty and is not
                // added; its error is already recorded.
                if (r.string(a[i], at, alias) && !artIdChars(alias, false))
                    r.fail(at, "\"" + alias + "\" is not an art id (letters, digits, '_' and '-')");
                else if (!alias.empty())
                    p.aliases.push_back(alias);
            }
        }
    }
    if (!doc.contains("box"))
        r.fail("box", "missing");
    else
        r.vec2(doc["box"], "box", p.box, true);
    if (doc.contains("timeline")) r.string(doc["timeline"], "timeline", p.timeline);

    if (!doc.contains("parts") || !doc["parts"].is_array() || doc["parts"].empty()) {
        r.fail("parts", "expected a non-empty array of parts");
    } else if (doc["parts"].size() > kMaxPuppetParts) {
        r.fail("parts", "at most " + std::to_string(kMaxPuppetParts) + " parts");
    } else {
        const json& parts = doc["parts"];
        for (std::size_t i = 0; i < parts.size(); ++i)
            readPart(r, parts[i], "parts[" + std::to_string(i) + "]", p);
    }
    if (!r.ok) return false; // poses and the weapon name parts; stop before a cascade of messages

    if (doc.contains("weapon")) readWeapon(r, doc["weapon"], "weapon", p);

    if (!doc.contains("poses") || !doc["poses"].is_object() || doc["poses"].empty()) {
        r.fail("poses", "expected an object of poses by name");
    } else {
        // The json type keeps object members sorted by key, so poses are numbered by name and not
        // by their place in the file. Other fields refer to them by name, so this does not show in
        // the format.
        for (const auto& [poseName, v] : doc["poses"].items()) {
            PuppetPose pose;
            readPose(r, poseName, v, "poses." + poseName, pose, p);
            p.poses.push_back(std::move(pose));
        }
    }
    // The default pose, sequences and flags all look up poses; going on with a broken set would
    // repeat the same mistake in many messages.
    if (!r.ok) return false;

    std::string defaultName = "idle";
    if (doc.contains("defaultPose")) r.string(doc["defaultPose"], "defaultPose", defaultName);
    p.defaultPose = p.findPose(defaultName);
    if (p.defaultPose < 0) {
        if (doc.contains("defaultPose"))
            r.fail("defaultPose", "no pose named \"" + defaultName + "\"");
        else
            r.fail("defaultPose", "missing, and there is no pose named \"idle\"");
    }

    if (doc.contains("sequences")) {
        const json& rules = doc["sequences"];
        if (!rules.is_array()) {
            r.fail("sequences", "expected an array of [pattern, pose] pairs");
        } else {
            // Rules keep their file order, and choose takes the first match, so a narrow pattern
            // has to stand before a broad one such as "*".
            for (std::size_t i = 0; i < rules.size(); ++i) {
                const std::string at = "sequences[" + std::to_string(i) + "]";
                const json& rule = rules[i];
                if (!rule.is_array() || rule.size() != 2 || !rule[0].is_string() || !rule[1].is_string() ||
                    rule[0].get_ref<const std::string&>().empty()) {
                    r.fail(at, "expected a [pattern, pose] pair of strings");
                    continue;
                }
                PuppetRule pr;
                pr.pattern = rule[0].get<std::string>();
                pr.pose = p.findPose(rule[1].get<std::string>());
                if (pr.pose < 0) {
                    r.fail(at + "[1]", "no pose named \"" + rule[1].get<std::string>() + "\"");
                    continue;
                }
                p.rules.push_back(std::move(pr));
            }
        }
    }
    if (doc.contains("flags")) {
        const json& flags = doc["flags"];
        if (!flags.is_array()) {
            r.fail("flags", "expected an array of flags");
        } else {
            for (std::size_t i = 0; i < flags.size(); ++i) {
                PuppetFlag flag;
                readFlag(r, flags[i], "flags[" + std::to_string(i) + "]", flag, p);
                p.flags.push_back(std::move(flag));
            }
        }
    }
    if (!r.ok) return false;

    p.drawOrder.resize(p.parts.size());
    for (std::size_t i = 0; i < p.parts.size(); ++i)
        p.drawOrder[i] = static_cast<int>(i);
    // Lower z is drawn first, and the stable sort leaves parts with equal z in list order: z
    // values 0, 5, 0 give the order 0, 2, 1. Sorting indices and not the parts keeps parent links
    // and tracks valid.
    std::stable_sort(p.drawOrder.begin(), p.drawOrder.end(), [&p](int a, int b) {
        return p.parts[static_cast<std::size_t>(a)].z < p.parts[static_cast<std::size_t>(b)].z;
    });
    out = std::move(p);
    return true;
}

PuppetLibrary::PuppetLibrary(std::filesystem::path dir, std::string shownDir, bool logProblems)
    : dir_(std::move(dir)), shownDir_(std::move(shownDir)), logProblems_(logProblems) {}

// Runs on the first call of find, size or errors. The loaded mark is set before anything else, so
// a missing folder is not looked for again on each call.
void PuppetLibrary::load() {
    loaded_ = true;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir_, ec)) return; // no puppets: every art id is a flat picture
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A directory iterator gives files in no particular order. Sorting makes the winner of a
    // disputed alias the same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        Puppet p;
        const std::string shown =
            (shownDir_.empty() ? dir_.generic_string() : shownDir_) + "/" + file.filename().generic_string();
        std::vector<std::string> problems;
        // A file with errors is left out as a whole, with its messages kept for errors(); the
        // remaining files still load.
        if (!loadPuppet(file, p, problems, shown)) {
            if (logProblems_)
                for (const std::string& problem : problems)
                    Log::warning(problem);
            errors_.insert(errors_.end(), problems.begin(), problems.end());
            continue;
        }
        puppets_.push_back(std::move(p));
    }
    // File names first, so an alias never takes a name away from its own file.
    auto claim = [this](const std::string& id, std::size_t i) {
        // Emplace does not replace an existing entry, so the first claim stands. A puppet that
        // repeats its own name or alias meets its own index and is passed over silently; a clash
        // between two puppets is reported, and both stay loaded.
        auto [it, fresh] = index_.emplace(id, i);
        if (fresh || it->second == i) return;
        const std::string problem = shownDir_ + ": art id \"" + id + "\" is claimed by both " +
                                    puppets_[it->second].name + ".json and " + puppets_[i].name +
                                    ".json; the first is used";
        if (logProblems_) Log::warning(problem);
        errors_.push_back(problem);
    };
    for (std::size_t i = 0; i < puppets_.size(); ++i)
        claim(puppets_[i].name, i);
    for (std::size_t i = 0; i < puppets_.size(); ++i)
        for (const std::string& alias : puppets_[i].aliases)
            claim(alias, i);
}

// Accepts a puppet's name or one of its aliases. Null means there is no puppet for this art id,
// which is an ordinary answer and adds no error.
const Puppet* PuppetLibrary::find(std::string_view artId) {
    if (!loaded_) load();
    auto it = index_.find(artId);
    return it == index_.end() ? nullptr : &puppets_[it->second];
}

std::size_t PuppetLibrary::size() {
    if (!loaded_) load();
    return puppets_.size();
}

const std::vector<std::string>& PuppetLibrary::errors() {
    if (!loaded_) load();
    return errors_;
}

} // namespace eng
