/*
 * Turns the pool's JSON table into a PoolDef and holds it against a built-in list of the kinds the
 * game requests, each with the tag it is found by. loadPoolDef opens the file and hands it to
 * readPoolDef, which walks the kinds in order and passes each one's collider, body and pictures to
 * small readers. Problems are recorded on the ContentFile and reading goes on where it can, so one
 * load reports many mistakes. The caller's PoolDef is written only when no problem was recorded.
 * The check of bag pictures against the weapon catalogue is separate, because it needs both tables
 * loaded first.
 */
#include "scene/PoolContent.h"

#include "scene/ContentFile.h"

#include "player/WeaponSpecs.h"

#include <set>

namespace relvano {

const std::vector<RequiredPoolKind>& requiredPoolKinds() {
    // Each entry is a kind name, then its tag; several kinds may share one tag, as the enemy kinds
    // do. Both are compared exactly, case included, so respelling one here makes a pool file that
    // uses the former spelling fail to load.
    static const std::vector<RequiredPoolKind> kinds = {
        {"enemyThief", "enemy"},
        {"enemyGirl", "enemy"},
        {"enemyAdict", "enemy"},
        {"enemyKiller", "enemy"},
        {"enemySadako", "enemy"},
        {"enemyPolice", "enemy"},
        {"enemyLolo", "enemy"},
        {"bomb_enemyThief", "bombedZomby"},
        {"bomb_enemyGirl", "bombedZomby"},
        {"bomb_enemyAdict", "bombedZomby"},
        {"bomb_enemyKiller", "bombedZomby"},
        {"bomb_enemySadako", "bombedZomby"},
        {"bomb_enemyPolice", "bombedZomby"},
        {"bomb_enemyLolo", "bombedZomby"},
        {"Survivor", "survivor"},
        {"StationSurvivor", "stationSurvivor"},
        {"stationZomby", "stationZombie"},
        {"getTicket", "getTicket"},
        {"duckStation", "duck"},
        {"mapInGameCard", "mapInGameCard"},
        {"duck", "duck"},
        {"bonusWeapon", "bonusWeapon"},
        {"weaponBag", "weaponBag"},
        {"weaponBag2", "weaponBag"},
        {"smartPhone", "smartPhone"},
        {"healthBag", "healthBag"},
        {"healthCase", "medicKit"},
        {"bullet", "bulletCap"},
        {"shotgunShell", "bulletCap"},
        {"bulletHit", "bullet"},
        {"bulletHit2", "bullet"},
        {"bulletHitShotgun1", "bullet"},
        {"bulletHitShotgun2", "bullet"},
        {"bulletHitShotgun3", "bullet"},
        {"grenade", "grenade"},
        {"explotion", "explotion"},
        {"explotionBig", "explotion"},
        {"blood", "blood"},
        {"bloodHead", "blood"},
        {"bloodFloor", "bloodFloor"},
        {"policeShield", "policeShield"},
        {"policeStrongArmor", "policeShield"},
        {"bulletCapMenu", "menuBullet"},
        {"conv_surv", "conv_sur"},
        {"duckConvSur", "duck_convSur"},
        {"medicKit_pop", "bonus_pop"},
        {"healthBag_pop", "bonus_pop"},
        {"injection_pop", "bonus_pop"},
        {"mineBomb", "mineBomb"},
        {"pipeBomb", "pipeBomb"},
    };
    return kinds;
}

// An empty result means the kind is not on the required list, so its tag is free. The view stays
// valid after the return because the list is a static that is never changed.
std::string_view requiredTagFor(std::string_view kind) {
    for (const RequiredPoolKind& k : requiredPoolKinds())
        if (k.name == kind) return k.tag;
    return {};
}

// Entry i is the count of kinds[i], which holds only because counting stops at the first kind
// without one. Buffers of 5, 3, -1, -1 give {5, 3}; the kinds past the end are those left to
// defaultBufferAmount.
std::vector<int> PoolDef::amountToBuffer() const {
    std::vector<int> counts;
    for (const PoolKindDef& k : kinds) {
        if (k.buffer < 0) break;
        counts.push_back(k.buffer);
    }
    return counts;
}

namespace {

// A copy's box is at most this many world units across: the whole car is about 20. Larger (or
// tinier) boxes make Box2D's mass and inertia degenerate, and it stops the game on an assertion.
constexpr double kMinColliderSize = 0.01;
// Also bounds a kind's own size, and a collider's offset in both directions.
constexpr double kMaxPoolSize = 100.0;

// [width, height] or [x, y]: two numbers within [min, max].
bool readPair(ContentFile& file, const nlohmann::json& object, std::string_view key, const std::string& path,
              float& a, float& b, double min, double max) {
    auto it = object.find(key);
    // An absent key returns false without recording a problem, so a caller that requires the pair
    // has to report its absence itself.
    if (it == object.end()) return false;
    // Read into a local first, so a and b keep their defaults when the value is rejected.
    eng::Vec2 v;
    if (!file.readPoint(*it, fieldPath(path, key), v, min, max)) return false;
    a = v.x;
    b = v.y;
    return true;
}

void readCollider(ContentFile& file, const nlohmann::json& k, const std::string& path, PoolKindDef& kind) {
    auto it = k.find("collider");
    if (it == k.end()) return;
    const std::string at = fieldPath(path, "collider");
    if (!it->is_object()) {
        file.problem(at, "expected an object with \"size\"");
        return;
    }
    file.checkKnownKeys(*it, at, {"size", "offset", "trigger"});
    PoolColliderDef c;
    // readPair says nothing about an absent key, and a collider without a size must not pass.
    if (!it->contains("size")) file.problem(fieldPath(at, "size"), "missing");
    readPair(file, *it, "size", at, c.width, c.height, kMinColliderSize, kMaxPoolSize);
    readPair(file, *it, "offset", at, c.offsetX, c.offsetY, -kMaxPoolSize, kMaxPoolSize);
    file.readBool(*it, "trigger", at, c.trigger);
    kind.hasCollider = true;
    kind.collider = c;
}

void readBody(ContentFile& file, const nlohmann::json& k, const std::string& path, PoolKindDef& kind) {
    std::string body;
    // Without a readable \"body\" the kind keeps the default body from PoolKindDef.
    if (!file.readString(k, "body", path, body)) return;
    if (body == "dynamic")
        kind.body = PoolBody::Dynamic;
    else if (body == "kinematic")
        kind.body = PoolBody::Kinematic;
    else if (body == "static")
        kind.body = PoolBody::Static;
    else
        file.problem(fieldPath(path, "body"), "\"" + body + "\": expected dynamic, kinematic or static");
}

void readPictures(ContentFile& file, const nlohmann::json& k, const std::string& path, PoolKindDef& kind) {
    auto it = k.find("pictures");
    if (it == k.end()) return;
    const std::string at = fieldPath(path, "pictures");
    if (!it->is_array()) {
        file.problem(at, "expected a list of art ids");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& v = (*it)[i];
        // The type test has to come first: get<std::string>() throws on a value that is not a
        // string.
        if (!v.is_string() || v.get<std::string>().empty())
            file.problem(indexPath(at, i), "expected an art id");
        else
            kind.pictures.push_back(v.get<std::string>());
    }
}

} // namespace

bool checkBagPicturesCoverCatalogue(const PoolDef& pool, const std::vector<WeaponSpecs>& weapons,
                                    std::vector<ContentProblem>& problems) {
    // The first two catalogue entries need no picture: 10 weapons want 8. The size is unsigned, so
    // without the test a catalogue of one weapon would wrap round to a huge number.
    const std::size_t wanted = weapons.size() > 2 ? weapons.size() - 2 : 0;
    // The index i can be quoted as the position in the file because readPoolDef keeps file order
    // and fails the load if it had to skip an entry.
    for (std::size_t i = 0; i < pool.kinds.size(); ++i) {
        const PoolKindDef& k = pool.kinds[i];
        if (k.name != "bonusWeapon" || k.pictures.size() >= wanted) continue;
        problems.push_back({std::string(kPoolFile) + ": " + fieldPath(indexPath("kinds", i), "pictures") +
                            ": " + std::to_string(k.pictures.size()) + " pictures for the " +
                            std::to_string(wanted) +
                            " weapons of the catalogue from entry 2 on (the bag shows the one it offers)"});
        return false;
    }
    return true;
}

bool loadPoolDef(const std::filesystem::path& contentDir, PoolDef& out,
                 std::vector<ContentProblem>& problems) {
    ContentFile file(contentDir, std::string(kPoolFile), problems);
    return readPoolDef(file, out);
}

bool readPoolDef(ContentFile& file, PoolDef& out) {
    const nlohmann::json* root = file.root();
    if (!root) return false;
    if (!root->is_object()) {
        file.problem("", "expected an object with \"kinds\"");
        return false;
    }
    // Filled locally, so a failed read leaves the caller's out untouched.
    PoolDef def;
    file.checkKnownKeys(*root, "", {"defaultBufferAmount", "kinds"});
    file.readInt(*root, "defaultBufferAmount", "", def.defaultBufferAmount, 0, kMaxPoolBuffer);

    auto kindsIt = root->find("kinds");
    if (kindsIt == root->end()) {
        file.problem("kinds", "missing (the list of pool kinds)");
    } else if (!kindsIt->is_array()) {
        file.problem("kinds", "expected a list");
    } else {
        // Owns copies of the names, since each kind is moved into def at the end of its turn. The
        // transparent std::less<> lets the final check look up r.name directly.
        std::set<std::string, std::less<>> seen;
        bool countsEnded = false;
        bool countsGapReported = false;
        std::size_t firstWithoutCount = 0;
        for (std::size_t i = 0; i < kindsIt->size(); ++i) {
            const nlohmann::json& k = (*kindsIt)[i];
            const std::string path = indexPath("kinds", i);
            if (!k.is_object()) {
                file.problem(path, "expected an object with \"name\"");
                continue;
            }
            file.checkKnownKeys(
                k, path, {"name", "buffer", "tag", "art", "size", "layer", "collider", "body", "pictures"});
            PoolKindDef kind;
            if (!k.contains("name")) {
                file.problem(fieldPath(path, "name"), "missing");
            } else if (file.readString(k, "name", path, kind.name) && kind.name.empty()) {
                file.problem(fieldPath(path, "name"), "must not be empty");
            }
            // Nameless kinds stay out of the set; otherwise a second one would be reported as a
            // duplicate too.
            if (!kind.name.empty() && !seen.insert(kind.name).second)
                file.problem(fieldPath(path, "name"), "\"" + kind.name + "\" is listed twice");
            // With counts 4, none, 3, kinds[1] ends the run and kinds[2] triggers the report,
            // which names kinds[1].
            if (file.readInt(k, "buffer", path, kind.buffer, 0, kMaxPoolBuffer) && countsEnded &&
                !countsGapReported) {
                // Blame the kind that broke the run of counts, once, not every kind after it.
                file.problem(
                    fieldPath(indexPath("kinds", firstWithoutCount), "buffer"),
                    "missing, but later kinds give one (kinds without a buffer count come last and get "
                    "defaultBufferAmount)");
                countsGapReported = true;
            }
            // A negative buffer means no count was given. Setting 0 keeps a rejected count from
            // ending the run and being reported again as missing.
            if (k.contains("buffer") && kind.buffer < 0) kind.buffer = 0; // reported above
            if (kind.buffer < 0 && !countsEnded) {
                countsEnded = true;
                firstWithoutCount = i;
            }
            const std::string_view wanted = requiredTagFor(kind.name);
            // A \"tag\" may be left out, but one given for a required kind must match:
            // \"enemyGirl\" with any tag but \"enemy\" is a problem.
            if (file.readString(k, "tag", path, kind.tag) && !wanted.empty() && kind.tag != wanted)
                file.problem(fieldPath(path, "tag"), "\"" + kind.tag + "\": the game finds \"" + kind.name +
                                                         "\" by the tag \"" + std::string(wanted) + "\"");
            if (kind.tag.empty()) kind.tag = wanted.empty() ? "Untagged" : std::string(wanted);
            file.readString(k, "art", path, kind.art);
            readPair(file, k, "size", path, kind.width, kind.height, 0.0, kMaxPoolSize);
            file.readString(k, "layer", path, kind.sortingLayer);
            readCollider(file, k, path, kind);
            readBody(file, k, path, kind);
            readPictures(file, k, path, kind);
            def.kinds.push_back(std::move(kind));
        }
        // Runs after the whole list is read, as kinds may come in any order, and only when there
        // is a list, so a missing one is not followed by a complaint for every required kind.
        for (const RequiredPoolKind& r : requiredPoolKinds())
            if (seen.find(r.name) == seen.end())
                file.problem("kinds", "no kind \"" + std::string(r.name) + "\" (the game requests it)");
    }
    if (file.problemCount() > 0) return false;
    out = std::move(def);
    return true;
}

} // namespace relvano
