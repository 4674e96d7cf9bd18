// A character drawn as a puppet: jointed parts (head, torso, arms, legs, a held weapon), each
// its own SVG, posed by key frames for every animation sequence or state and interpolated, so
// a character moves at any frame rate without a sheet of pictures. Definitions are read from
// assets/art/puppets/<art id>.json; nothing here touches SDL, so they can be checked without
// a window. Puppet space has x towards the way the character faces, y up, and the feet's
// centre at the origin; the puppet's box is stretched over the sprite's rectangle.
#pragma once

#include "engine/Color.h"
#include "engine/Math.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

inline constexpr std::size_t kMaxPuppetParts = 64;
using PuppetPartSet = std::bitset<kMaxPuppetParts>;

struct PuppetPart {
    std::string name;
    std::string art;        // empty: a joint that only carries other parts
    Vec2 size{1.f, 1.f};    // world units in the puppet's box
    Vec2 pivot{0.5f, 0.5f}; // the joint, 0..1 from the art's bottom-left
    int parent = -1;        // always listed before the part
    Vec2 offset;            // the joint's place in the parent's frame (from the parent's joint)
    float angle = 0.f;      // degrees, counter-clockwise
    int z = 0;              // draw order; higher draws in front
    Color tint;             // a back arm drawn darker from the same art
    bool hidden = false;    // shown only when a weapon asks for it
};

struct PuppetKey {
    float t = 0.f; // 0..1 through the pose
    float angle = 0.f;
    Vec2 offset;
};

struct PuppetPose {
    std::string name;
    bool loop = true;
    bool smooth = true;  // eased between keys rather than straight
    float seconds = 1.f; // one pass when no animator times it (a character on a menu)
    Color tint;
    std::vector<std::vector<PuppetKey>> tracks; // per part, by time; empty: the rest pose
    PuppetPartSet hide;
    PuppetPartSet show; // hidden parts this pose brings out (a syringe for the injection)
};

// How the held-weapon part looks for one weapon name: anything not given keeps the part's own.
struct PuppetWeapon {
    std::string art;
    bool hasSize = false;
    Vec2 size;
    bool hasPivot = false;
    Vec2 pivot;
    bool hasOffset = false;
    Vec2 offset;
    bool hasAngle = false;
    float angle = 0.f;
    PuppetPartSet show;
};

struct PuppetRule {
    std::string pattern; // '*' matches any run of characters; letters match either case
    int pose = 0;
};

// A condition outside the animation that changes the drawing: a burning zombie flails and
// darkens, a zombie whose head flew off is drawn without it.
struct PuppetFlag {
    std::string field;       // a described true (or non-zero) field on the object or one of its parents
    std::string state;       // or: text in the name of what plays
    int pose = -1;           // -1: keep the pose
    std::vector<int> unless; // poses (as chosen so far) on which the flag does nothing
    PuppetPartSet hide;
    Color tint;
};

// Which pose to draw, how far through it, and what the flags changed.
struct PuppetMoment {
    int pose = 0;
    float time = 0.f; // normalized; a looping pose wraps, a once pose clamps
    std::string_view weapon;
    PuppetPartSet hide;
    Color tint;
};

// One part ready to draw: its art and its corners in puppet space (bottom-left, bottom-right,
// top-right, top-left of the art).
struct PuppetPlacement {
    int part = 0;
    std::string_view art;
    std::array<Vec2, 4> corners;
    Color tint;
    Vec2 size; // world units, for choosing a raster size
};

class Puppet final {
public:
    struct Choice {
        int pose = 0;
        std::string_view weapon; // after the first '_' of the name ("attack_m16" -> "m16"), if any
    };

    // The pose for a sequence or state name: the first rule that matches, else a pose of that
    // very name, else the pose named by the part before the first '_' ("walk_m16" -> "walk"),
    // else the default pose.
    Choice choose(std::string_view sequence) const;
    // Applies one active flag.
    void applyFlag(const PuppetFlag& flag, PuppetMoment& moment) const;
    // Places every shown part for the moment, in draw order. out keeps its storage.
    void place(const PuppetMoment& moment, std::vector<PuppetPlacement>& out) const;
    // The art the weapon part shows for a weapon name (empty: none).
    std::string_view weaponArt(std::string_view weapon) const;

    int findPart(std::string_view name) const;
    int findPose(std::string_view name) const;

    std::string name;
    std::vector<std::string> aliases; // other art ids this puppet draws
    Vec2 box{1.f, 1.f};
    std::string timeline; // the frame timeline it is posed through; defaults to name
    int defaultPose = 0;
    std::vector<PuppetPart> parts;
    std::vector<int> drawOrder; // by z, then the order listed
    int weaponPart = -1;
    std::string weaponArtPattern; // "{weapon}" stands for the weapon name
    std::map<std::string, PuppetWeapon, std::less<>> weapons;
    std::vector<PuppetPose> poses;
    std::vector<PuppetRule> rules;
    std::vector<PuppetFlag> flags;

private:
    // Weapon names with no entry, resolved through the pattern once each.
    mutable std::map<std::string, std::string, std::less<>> patternArt_;
};

// True when text matches a pattern of '*' wildcards, letters in either case.
bool matchPattern(std::string_view pattern, std::string_view text);

// Reads one definition. shownAs names the file in messages ("assets/art/puppets/yelma.json");
// empty means the path as given. On any problem adds one message per problem
// ("assets/art/puppets/yelma.json: parts[3].size: expected two numbers"), leaves out untouched
// and returns false.
bool loadPuppet(const std::filesystem::path& file, Puppet& out, std::vector<std::string>& errors,
                std::string_view shownAs = {});
// The same from a file already opened; name is the puppet's art id (the file's stem).
class JsonReader;
bool readPuppet(JsonReader& reader, std::string name, Puppet& out);

// Every puppet of a folder, found by file name or alias. The folder is read once, the first
// time a puppet is asked for; a file with problems is reported and left out, so its art id is
// drawn as a flat picture.
class PuppetLibrary final {
public:
    // shownDir names the folder in messages ("assets/art/puppets"). Problems are logged as
    // warnings unless the caller reports them itself (the content check).
    PuppetLibrary(std::filesystem::path dir, std::string shownDir, bool logProblems = true);

    const Puppet* find(std::string_view artId);
    std::size_t size();
    // Problems found when the folder was read.
    const std::vector<std::string>& errors();

private:
    void load();

    std::filesystem::path dir_;
    std::string shownDir_;
    bool logProblems_ = true;
    bool loaded_ = false;
    std::vector<Puppet> puppets_;
    std::map<std::string, std::size_t, std::less<>> index_;
    std::vector<std::string> errors_;
};

} // namespace eng
