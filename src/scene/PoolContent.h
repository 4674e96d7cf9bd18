// The pool's table (data/pool.json): every kind of short-lived object, the number of copies made
// at start-up, its scene tag and its art. The game requests each kind by name and finds many of
// them by tag, so the loader checks that every kind the game uses is there with its tag.
#pragma once

#include "scene/GameScenes.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace relvano {

class ContentFile;

// A box collider of a kind, in the copy's own space.
struct PoolColliderDef {
    float width = 1.f;
    float height = 1.f;
    float offsetX = 0.f;
    float offsetY = 0.f;
    bool trigger = true;
};

enum class PoolBody { None, Dynamic, Kinematic, Static };

struct PoolKindDef {
    std::string name;
    int buffer = -1;   // -1: none given, the kind gets defaultBufferAmount
    std::string tag;   // empty: the game's tag for this kind ("Untagged" for kinds it does not know)
    std::string art;   // the picture the kind is drawn with (empty: not drawn)
    float width = 1.f; // the picture's size in world units
    float height = 1.f;
    std::string sortingLayer = "Default";
    bool hasCollider = false;
    PoolColliderDef collider;
    PoolBody body = PoolBody::None;
    // Art ids of pictures the copy shows one at a time (the bonus bag: one per special weapon,
    // in catalogue order from entry 2).
    std::vector<std::string> pictures;
};

struct PoolDef {
    int defaultBufferAmount = 3;
    std::vector<PoolKindDef> kinds;

    // The pool's parallel buffer array: the counts of the leading kinds that give one.
    std::vector<int> amountToBuffer() const;
};

// A kind the game itself requests or looks up, with the tag it finds it by.
struct RequiredPoolKind {
    std::string_view name;
    std::string_view tag;
};
const std::vector<RequiredPoolKind>& requiredPoolKinds();
// The game's tag for a kind ("" when the game does not know the kind).
std::string_view requiredTagFor(std::string_view kind);

inline constexpr std::string_view kPoolFile = "data/pool.json";
inline constexpr int kMaxPoolBuffer = 1000;

// The bonus bag ("bonusWeapon") shows the offered weapon by its picture: it needs one for every
// catalogue entry from 2 on. False (problems appended) when it has fewer.
struct WeaponSpecs;
bool checkBagPicturesCoverCatalogue(const PoolDef& pool, const std::vector<WeaponSpecs>& weapons,
                                    std::vector<ContentProblem>& problems);

// Reads and checks the table; returns false (problems appended) when anything is wrong.
bool loadPoolDef(const std::filesystem::path& contentDir, PoolDef& out,
                 std::vector<ContentProblem>& problems);
// The same from a table already opened (the content fuzzer feeds it text).
bool readPoolDef(ContentFile& file, PoolDef& out);

} // namespace relvano
