// Puppet definitions: clear messages for bad files, the pose chosen for a sequence or state
// name, interpolated key frames, hidden parts, weapons and flags, and the game's own puppets.
#include "engine/Puppet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using eng::loadPuppet;
using eng::Puppet;
using eng::PuppetLibrary;
using eng::PuppetMoment;
using eng::PuppetPlacement;
using eng::Vec2;

// Owns a folder under the system's temporary directory and deletes it, with what it holds, when
// the object goes out of scope. Let one object own a folder: a copy would carry the same path and
// remove it too.
class TempDir {
public:
    // The random number in the name keeps test processes that run side by side out of each other's
    // folders.
    TempDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("relvano_puppets_" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // This overload reports trouble through ec instead of throwing, because an exception that
        // leaves a destructor ends the process. A folder that cannot be removed therefore does not
        // fail a test.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    // Binary mode keeps the text byte for byte, with no newline translation on Windows. The
    // unnamed stream is closed at the end of its statement, so the file is complete before its
    // path is returned. A file of the same name is overwritten, which lets the bad-file loop write
    // body.json again for every case.
    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return path_ / name;
    }

private:
    fs::path path_;
};

// A torso with an arm and a held weapon, enough to exercise every field.
const std::string kGood = R"({
  "aliases": ["enemyBody"],
  "box": [2, 4],
  "parts": [
    {"name": "torso", "art": "body", "size": [1, 2], "pivot": [0.5, 0], "offset": [0, 1]},
    {"name": "arm", "art": "arm", "size": [0.2, 1], "pivot": [0.5, 1], "parent": "torso", "offset": [0, 2], "z": 2},
    {"name": "gun", "size": [0.5, 0.25], "parent": "arm", "offset": [0, -1], "angle": -90, "z": 1},
    {"name": "spare", "art": "spare", "size": [0.3, 0.3], "parent": "torso", "hidden": true}
  ],
  "weapon": {"part": "gun", "art": "weapon_{weapon}", "weapons": {"dual": {"art": "weapon_handgun", "show": ["spare"]}}},
  "poses": {
    "idle": {"keys": [{"t": 0, "parts": {"arm": 0}}]},
    "raise": {"loop": false, "smooth": false, "keys": [{"t": 0, "parts": {"arm": 0}}, {"t": 1, "parts": {"arm": 90}}]},
    "wave": {"smooth": false, "keys": [{"t": 0, "parts": {"arm": 0}}, {"t": 0.5, "parts": {"arm": {"angle": 90, "offset": [0, 1]}}}]},
    "shoot": {"hide": ["torso"]},
    "walk": {},
    "burn": {"tint": [0.5, 0.5, 0.5]},
    "die": {"loop": false}
  },
  "sequences": [["attack_pamalo", "raise"], ["attack_*", "shoot"], ["*walk*", "walk"]],
  "flags": [{"field": "isOnFire", "pose": "burn", "unless": ["die"]}, {"state": "headless", "hide": ["arm"]}]
})";

// Loads kGood through a real file and returns the puppet by value. The folder goes with dir on
// return, so whatever the pose tests ask of the puppet is answered without its file. Failures are
// recorded with EXPECT_TRUE and ADD_FAILURE, since gtest's ASSERT macros work only in functions
// that return void.
Puppet loadGood() {
    TempDir dir;
    Puppet p;
    std::vector<std::string> errors;
    EXPECT_TRUE(loadPuppet(dir.write("body.json", kGood), p, errors, "puppets/body.json"));
    // The sample must load without a single message, so each one the loader leaves counts as a
    // failure even when it returned true.
    for (const auto& e : errors)
        ADD_FAILURE() << e;
    return p;
}

// One edit to kGood and the message it must lead to. The snippet in from has to occur in kGood
// exactly, and message may stop early because it is compared as a prefix.
struct BadCase {
    const char* what;
    std::string from; // replaced in kGood
    std::string to;
    const char* message;
};

// "puppets/body.json:5:30: field parts[0].art: ..." -> "puppets/body.json: parts[0].art: ...", after
// checking that the line and column are there.
std::string withoutPlace(const std::string& e) {
    // The first group ends at the first colon, so the file name in a message must not contain one.
    // A Windows path with its drive letter would not match, whereas the display name
    // "puppets/body.json" does.
    static const std::regex place(R"(^([^:]+):[0-9]+:[0-9]+: (field )?)");
    // The marker goes in front, so a message that lacks its place cannot begin with the text a
    // case expects.
    if (!std::regex_search(e, place)) return "(no line and column) " + e;
    return std::regex_replace(e, place, "$1: ", std::regex_constants::format_first_only);
}

// Swaps the first occurrence of the snippet and gives "" when there is none. The search is exact,
// layout included: the case with a key on an unknown part spans a newline and four spaces of
// indentation, so reformatting kGood means updating the snippets too.
std::string edited(const BadCase& c) {
    std::string text = kGood;
    const auto at = text.find(c.from);
    if (at == std::string::npos) return "";
    return text.replace(at, c.from.size(), c.to);
}

// Each case breaks one thing in kGood and expects three results: loadPuppet returns false, a
// message names the field by its path, and the puppet passed in stays as it was. Indices in a path
// count from 0, so sequences[1][1] is the pose name in the second pair, and parts[1] is the arm.
TEST(PuppetLoad, BadDefinitionsAreReportedByFileAndFieldAndLeaveNothingHalfLoaded) {
    const BadCase cases[] = {
        {"not JSON", "{\n  \"aliases\"", "{{", "puppets/body.json: not valid JSON"},
        {"an unknown field", "\"box\": [2, 4]", "\"box\": [2, 4], \"boxx\": 1",
         "puppets/body.json: boxx: unknown field"},
        {"a flat box", "\"box\": [2, 4]", "\"box\": [2, 0]",
         "puppets/body.json: box: expected two positive numbers"},
        {"no parts", "\"parts\": [", "\"partz\": [",
         "puppets/body.json: parts: expected a non-empty array of parts"},
        {"a part size", "\"size\": [1, 2]", "\"size\": \"big\"",
         "puppets/body.json: parts[0].size: expected two positive numbers"},
        {"an art id that is a path", "\"art\": \"body\"", "\"art\": \"../body\"",
         "puppets/body.json: parts[0].art: \"../body\" is not an art id"},
        {"a parent listed later", "\"parent\": \"torso\", \"offset\": [0, 2]",
         "\"parent\": \"gun\", \"offset\": [0, 2]",
         "puppets/body.json: parts[1].parent: no part named \"gun\" is listed before this one"},
        {"a part named twice", "{\"name\": \"arm\"", "{\"name\": \"torso\"",
         "puppets/body.json: parts[1].name: a part named \"torso\" is already listed"},
        {"a draw order that is not whole", "\"z\": 2", "\"z\": 2.5",
         "puppets/body.json: parts[1].z: expected an integer from -10000 to 10000"},
        {"a weapon part that does not exist", "{\"part\": \"gun\"", "{\"part\": \"rifle\"",
         "puppets/body.json: weapon.part: no part named \"rifle\""},
        {"a key on an unknown part", "{\"t\": 0, \"parts\": {\"arm\": 0}}]},\n    \"raise\"",
         "{\"t\": 0, \"parts\": {\"nose\": 0}}]},\n    \"raise\"",
         "puppets/body.json: poses.idle.keys[0].parts.nose: no part named \"nose\""},
        {"a key time past the end", "{\"t\": 1, \"parts\": {\"arm\": 90}}",
         "{\"t\": 1.5, \"parts\": {\"arm\": 90}}",
         "puppets/body.json: poses.raise.keys[1].t: expected a number from 0 to 1"},
        {"a tint out of range", "\"tint\": [0.5, 0.5, 0.5]", "\"tint\": [2, 0.5, 0.5]",
         "puppets/body.json: poses.burn.tint: expected a colour"},
        {"a rule to a missing pose", "[\"attack_*\", \"shoot\"]", "[\"attack_*\", \"fire\"]",
         "puppets/body.json: sequences[1][1]: no pose named \"fire\""},
        {"a rule that is not a pair", "[\"attack_*\", \"shoot\"]", "[\"attack_*\"]",
         "puppets/body.json: sequences[1]: expected a [pattern, pose] pair of strings"},
        {"no default and no idle", "\"idle\": {", "\"rest\": {",
         "puppets/body.json: defaultPose: missing, and there is no pose named \"idle\""},
        {"a flag with neither field nor state", "{\"state\": \"headless\", \"hide\": [\"arm\"]}",
         "{\"hide\": [\"arm\"]}", "puppets/body.json: flags[1]: expected one of \"field\""},
        {"a flag hiding a missing part", "\"hide\": [\"arm\"]}]", "\"hide\": [\"leg\"]}]",
         "puppets/body.json: flags[1].hide[0]: no part named \"leg\""},
    };
    TempDir dir;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = edited(c);
        // Stops here when kGood no longer holds the snippet. Otherwise the loader would be given
        // an empty file and the failure would point at the wrong cause.
        ASSERT_FALSE(text.empty()) << "the case's text is not in the sample";
        Puppet p;
        // A marker to check after the failed load: a loader that filled the puppet while still
        // reading would overwrite it.
        p.name = "untouched";
        std::vector<std::string> errors;
        EXPECT_FALSE(loadPuppet(dir.write("body.json", text), p, errors, "puppets/body.json"));
        // This has to be an ASSERT because errors.front() below needs at least one message.
        ASSERT_FALSE(errors.empty());
        // One edit may lead to several messages, so it is enough that one of them begins with the
        // expected text.
        bool found = false;
        for (const auto& e : errors)
            found = found || withoutPlace(e).find(c.message) == 0;
        EXPECT_TRUE(found) << "got: " << errors.front();
        EXPECT_EQ(p.name, "untouched");
        EXPECT_TRUE(p.parts.empty());
    }
}

// With no file there is no line or column to report. The message starts with the display name and
// then gives the path that was tried, and here the whole text is compared, not just its start.
TEST(PuppetLoad, AMissingFileIsAMessageNotACrash) {
    Puppet p;
    std::vector<std::string> errors;
    EXPECT_FALSE(loadPuppet("/nonexistent/relvano/puppet.json", p, errors, "puppets/gone.json"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "puppets/gone.json: cannot open /nonexistent/relvano/puppet.json (no such file)");
}

// Besides the pose, choose returns a weapon: the text after '_', with its case kept, however the
// pose was found. So "mystery_thing" falls back to idle and still yields "thing", while
// "thiefWalk" has no '_' and yields an empty weapon.
TEST(PuppetPose, SequenceAndStateNamesPickPosesByRuleNameOrPrefix) {
    const Puppet p = loadGood();
    const struct {
        const char* sequence;
        const char* pose;
        const char* weapon;
    } cases[] = {
        {"attack_pamalo", "raise", "pamalo"}, // the first matching rule wins
        {"attack_m16", "shoot", "m16"},
        {"ATTACK_M16", "shoot", "M16"},     // rules ignore case
        {"thiefWalk", "walk", ""},          // a rule with wildcards on both sides
        {"wave", "wave", ""},               // a pose of the very name
        {"burn_m16", "burn", "m16"},        // the part before '_' names a pose
        {"mystery_thing", "idle", "thing"}, // nothing fits: the default pose
        {"", "idle", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        const Puppet::Choice choice = p.choose(c.sequence);
        // choice.pose is an index into poses. Even the empty sequence gets a usable one, because a
        // definition with neither a default pose nor an "idle" is refused when it is loaded.
        EXPECT_EQ(p.poses[static_cast<std::size_t>(choice.pose)].name, c.pose);
        EXPECT_EQ(choice.weapon, c.weapon);
    }
}

// A star stands for any run of characters, even an empty one, so "idle_*" fits "idle_". The
// pattern has to cover the whole text, which is why "idle_*" does not fit "walk_idle". In
// "aXXcYYb" no c follows the b, so "a*b*c" fails.
TEST(PuppetPose, PatternsMatchWildcardsAnywhere) {
    const struct {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"*walk*", "zombieGirlWalkAngry", true},
        {"*dead*", "sadako_dead", true},
        {"idle_*", "idle_", true},
        {"idle_*", "walk_idle", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXcYYb", false},
        {"", "", true},
        {"*", "", true},
        {"x", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::matchPattern(c.pattern, c.text), c.match) << c.pattern << " ~ " << c.text;
}

// The world position of an arm's corner, to see where a pose put it.
Vec2 armTip(const Puppet& p, const char* pose, float time) {
    PuppetMoment m;
    m.pose = p.findPose(pose);
    m.time = time;
    std::vector<PuppetPlacement> out;
    p.place(m, out);
    // place lists just the parts that are drawn, in draw order, so the arm is found by its part
    // index and not by its position in the list.
    for (const auto& placed : out)
        if (placed.part == p.findPart("arm")) return placed.corners[0]; // bottom-left
    // This marks the test as failed but lets it run on, since a function that returns a Vec2
    // cannot use ASSERT.
    ADD_FAILURE() << "arm not placed";
    return {};
}

// The shoulder is the torso's offset plus the arm's: (0, 1) + (0, 2) = (0, 3). The arm measures
// 0.2 by 1 and its pivot (0.5, 1) is the middle of its top edge, so its bottom-left corner lies at
// (-0.1, -1) from the shoulder when the angle is 0.
TEST(PuppetPose, KeyFramesInterpolateThroughTheirParents) {
    const Puppet p = loadGood();
    // Rest: the arm hangs from the shoulder at (0, 3): its bottom-left corner is at (-0.1, 2).
    const Vec2 rest = armTip(p, "raise", 0.f);
    EXPECT_NEAR(rest.x, -0.1f, 1e-4);
    EXPECT_NEAR(rest.y, 2.f, 1e-4);
    // Half way to 90 degrees: 45 degrees counter-clockwise about the shoulder.
    const Vec2 half = armTip(p, "raise", 0.5f);
    // Turning (-0.1, -1) by 45 degrees gives (-0.1c + s, -0.1s - c). With c and s both about
    // 0.7071 the corner lands near (0.636, 2.222). The raise pose sets smooth to false, so half
    // the time means half the angle.
    const float c = std::cos(3.14159265f / 4), s = std::sin(3.14159265f / 4);
    EXPECT_NEAR(half.x, -0.1f * c + 1.f * s, 1e-4);
    EXPECT_NEAR(half.y, 3.f - 0.1f * s - 1.f * c, 1e-4);
    // A once-pose holds its last key past the end; a looping one wraps back towards its first key.
    const Vec2 after = armTip(p, "raise", 3.f), end = armTip(p, "raise", 1.f);
    // At 90 degrees the corner offset (-0.1, -1) becomes (1, -0.1), so both calls should give x =
    // 1.
    EXPECT_NEAR(after.x, end.x, 1e-4);
    // The wave has keys at 0 and 0.5 and loops, so from 0.5 to 1 it runs back to its first key,
    // and 0.75 is the middle of that stretch. Time 1.75 is one whole round later and must look the
    // same.
    const Vec2 wrapped = armTip(p, "wave", 0.75f), oneAndThreeQuarters = armTip(p, "wave", 1.75f);
    EXPECT_NEAR(wrapped.x, oneAndThreeQuarters.x, 1e-4);
    // At 0.75 the wave is half way back from (90, lifted by 1) to (0, not lifted).
    EXPECT_NEAR(wrapped.y, 3.5f - 0.1f * s - 1.f * c, 1e-4);
}

// Reduces the placements to part indices in draw order, so one comparison checks both which parts
// are drawn and what covers what.
std::vector<int> placedParts(const Puppet& p, PuppetMoment m) {
    std::vector<PuppetPlacement> out;
    p.place(m, out);
    std::vector<int> parts;
    for (const auto& placed : out)
        parts.push_back(placed.part);
    return parts;
}

// Follows one puppet through weapon, pose and flag changes by comparing the list of drawn parts.
// The gun has z 1 and the arm z 2, while torso and spare have no z, come first and keep the order
// in which the file lists them.
TEST(PuppetPose, WeaponsHiddenPartsAndFlagsChangeWhatIsDrawn) {
    const Puppet p = loadGood();
    const int torso = p.findPart("torso"), arm = p.findPart("arm"), gun = p.findPart("gun"),
              spare = p.findPart("spare");
    PuppetMoment m;
    m.pose = p.findPose("idle");
    // No weapon: no gun; a weapon: the pattern names its art; draw order follows z.
    EXPECT_EQ(placedParts(p, m), (std::vector<int>{torso, arm}));
    // The gun part has no art of its own. It is drawn only while the moment's weapon gives it a
    // picture, here by putting "m16" into "weapon_{weapon}".
    m.weapon = "m16";
    EXPECT_EQ(placedParts(p, m), (std::vector<int>{torso, gun, arm}));
    EXPECT_EQ(p.weaponArt("m16"), "weapon_m16");
    // A weapon's entry can bring out a hidden part; a name that would not make an art id draws nothing.
    m.weapon = "dual";
    // The entry for "dual" overrides the pattern, which would have given "weapon_dual", and its
    // show list brings out spare although that part is marked hidden.
    EXPECT_EQ(placedParts(p, m), (std::vector<int>{torso, spare, gun, arm}));
    EXPECT_EQ(p.weaponArt("dual"), "weapon_handgun");
    m.weapon = "../../etc";
    // The pattern would give "weapon_../../etc", which is no art id. An empty result makes the gun
    // vanish, just as if no weapon were held.
    EXPECT_EQ(p.weaponArt("../../etc"), "");
    EXPECT_EQ(placedParts(p, m), (std::vector<int>{torso, arm}));
    // Hiding a part hides what hangs from it.
    m.weapon = "m16";
    m.pose = p.findPose("shoot");
    // The shoot pose hides the torso. The arm hangs from the torso and the gun from the arm, so
    // both go with it, and spare is hidden anyway.
    EXPECT_TRUE(placedParts(p, m).empty());
    // Flags: burning swaps the pose but not while dying; headless hides.
    PuppetMoment walking;
    walking.pose = p.findPose("walk");
    // applyFlag takes the flag as already set and changes the moment in place; deciding whether
    // the flag is on is left to the caller. Here flags[0] swaps the pose to burn unless the
    // current one is die.
    p.applyFlag(p.flags[0], walking);
    EXPECT_EQ(walking.pose, p.findPose("burn"));
    PuppetMoment dying;
    dying.pose = p.findPose("die");
    p.applyFlag(p.flags[0], dying);
    EXPECT_EQ(dying.pose, p.findPose("die"));
    // The hidden arm is remembered in the moment and takes effect when the moment is placed. No
    // weapon is held, so the torso alone is left.
    p.applyFlag(p.flags[1], dying);
    EXPECT_EQ(placedParts(p, dying), (std::vector<int>{torso}));
}

TEST(PuppetLibraryTest, ABrokenFileIsReportedAndTheRestStillLoad) {
    TempDir dir;
    dir.write("body.json", kGood);
    dir.write("broken.json", "{ not json");
    std::string clash = kGood;
    // Turns the alias of other.json into "body", the name that body.json already has through its
    // file name. The 9 is the length of "enemyBody".
    clash.replace(clash.find("enemyBody"), 9, "body");
    dir.write("other.json", clash);
    PuppetLibrary library(dir.path(), "puppets");
    ASSERT_NE(library.find("body"), nullptr);
    EXPECT_EQ(library.find("body")->name, "body"); // a file's own name beats another's alias
    // Comparing pointers shows that the alias leads to the same puppet and not to a second copy.
    EXPECT_EQ(library.find("enemyBody"), library.find("body"));
    EXPECT_NE(library.find("other"), nullptr);
    EXPECT_EQ(library.find("broken"), nullptr);
    EXPECT_EQ(library.find("nobody"), nullptr);
    // Counts puppets, not names: body and other. The broken file adds none, and losing an alias
    // does not cost other.json its place.
    EXPECT_EQ(library.size(), 2u);
    ASSERT_EQ(library.errors().size(), 2u);
    // Line and column count from 1, so 1:4 is the 'o' in "{ not json". Calling rfind with position
    // 0 tests the start of the message and leaves the parser's own wording open.
    EXPECT_EQ(library.errors()[0].rfind("puppets/broken.json:1:4: not valid JSON: ", 0), 0u)
        << library.errors()[0];
    EXPECT_NE(library.errors()[1].find("\"body\" is claimed by both"), std::string::npos);
}

// A folder that does not exist is no error: find returns null and the error list stays empty, so
// having no puppets at all is a valid setup.
TEST(PuppetLibraryTest, AMissingFolderMeansFlatPictures) {
    PuppetLibrary library("/nonexistent/relvano/puppets", "puppets");
    EXPECT_EQ(library.find("yelma"), nullptr);
    EXPECT_TRUE(library.errors().empty());
}

// The game's own puppets: they load, and the names the characters and zombies play reach the
// poses drawn for them.
TEST(GamePuppets, LoadAndPoseEveryNameTheGamePlays) {
    // Reads the definitions straight from the source tree, so renaming a pose or changing a rule
    // in those files can fail this test. An error in any of them counts, even for a puppet the
    // table does not mention.
    PuppetLibrary library(fs::path(RELVANO_SOURCE_DIR) / "assets" / "art" / "puppets", "assets/art/puppets");
    for (const auto& e : library.errors())
        ADD_FAILURE() << e;
    const struct {
        const char* art;
        const char* playing;
        const char* pose;
    } cases[] = {
        {"yelma", "idle_pamalo", "idle_bat"},
        {"yelma", "attack_pamalo", "swing"},
        {"lola", "walk_handgun", "walk_gun"},
        {"bouncer", "attack_ak47", "shoot_rifle"},
        {"sas", "idle_minirevolver", "idle_gun"},
        {"sas", "attack_grenade", "throw"},
        {"yelma", "idle_dual", "idle_dual"},
        {"yelma", "injection", "injection"},
        {"yelma", "endingSong", "endingSong"},
        {"lola", "zombie", "zombie"},
        {"bouncer", "dance", "idle"},
        {"enemyThief", "thiefWalk", "walk"},
        {"enemyThief", "thiefAttak", "attack"},
        {"enemyThief", "thiefDead", "die"},
        {"enemyGirl", "zombieGirlWalkAngry", "walk"},
        {"enemyGirl", "zombieGirlWalk", "walk"},
        {"enemyGirl", "zombieGirlDead", "die"},
        {"enemyKiller", "killerAttack", "attack"},
        {"enemyAdict", "idle", "idle"},
        {"enemyPolice", "policeDead", "die"},
        {"enemySadako", "sadakoCrawl", "crawl"},
        {"enemySadako", "drop", "drop"},
        {"enemySadako", "sadako_dead", "die"},
        {"enemyLolo", "loloSit", "sit"},
        {"enemyLolo", "loloStand", "stand"},
        {"enemyLolo", "station_enemyLolo", "walk"},
        {"zombie_police", "burn", "burn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.art) + " " + c.playing);
        const Puppet* p = library.find(c.art);
        // Ends the test on a missing puppet. The weapon loop at the end dereferences find without
        // a check and relies on this, as yelma, lola, bouncer and sas all have a case in the
        // table.
        ASSERT_NE(p, nullptr);
        const int pose = p->choose(c.playing).pose;
        EXPECT_EQ(p->poses[static_cast<std::size_t>(pose)].name, c.pose);
    }
    // Every weapon a character can hold has a picture name.
    for (const char* character : {"yelma", "lola", "bouncer", "sas"})
        for (const char* weapon : {"pamalo", "handgun", "mc11", "m16", "ak47", "mp5", "minigun",
                                   "minirevolver", "revolver", "silencer", "desert", "sniper", "shotgun",
                                   "dual", "grenade", "mine", "pipebomb", "aliengun", "flamethrower"})
            EXPECT_NE(library.find(character)->weapons.count(weapon), 0u) << character << " " << weapon;
}

} // namespace
