/*
 * Turns the JSON weapon catalogue into WeaponSpecs records and refuses it unless it meets the
 * rules the game relies on. Control runs from loadWeaponCatalogue through readWeaponCatalogue,
 * which calls readPoints once and readWeapon for each entry, then checks the list as a whole. The
 * helpers return nothing: they report problems to the shared ContentFile and carry on, so one run
 * can list many mistakes, and the problem count at the end decides the result.
 * checkThrownKindsArePooled is a separate step because it needs the pool definition as well as the
 * weapons.
 */
#include "scene/WeaponContent.h"

#include "scene/ContentFields.h"
#include "scene/ContentFile.h"

#include <set>
#include <span>
#include <string>

namespace relvano {
namespace {

using namespace contentFields;

// The keys handed to checkKnownKeys for a weapon entry. A new field needs its name here as well as
// a read in readWeapon.
const std::initializer_list<std::string_view> kWeaponKeys = {"name",
                                                             "screenName",
                                                             "isMainHandgun",
                                                             "isBomb",
                                                             "bombTemplate",
                                                             "damage",
                                                             "accuracy",
                                                             "bulletCapPos",
                                                             "isAutomaticRifle",
                                                             "isHandgun",
                                                             "isInfiniteMagazine",
                                                             "magazineLoad",
                                                             "blowBackBulletStrength",
                                                             "weaponSounds",
                                                             "isShotgunShell",
                                                             "index",
                                                             "isLocked",
                                                             "isEquiped",
                                                             "isFireWeapon",
                                                             "uiCounterKind",
                                                             "scaleBarDecVal",
                                                             "hasOwnMinusScaleBar",
                                                             "isBatWeapon",
                                                             "isOneShoot",
                                                             "isSniper",
                                                             "isMineBomb",
                                                             "isEnable",
                                                             "isMinigun",
                                                             "isAliengun",
                                                             "isFlameThrower",
                                                             "isPipeBomb",
                                                             "muzzle"};

// Fills s from one entry; path, such as weapons[3], prefixes the field names in messages. The
// single fields are read first, because the rules at the end compare several of them with each
// other.
void readWeapon(ContentFile& file, const nlohmann::json& w, const std::string& path, WeaponSpecs& s) {
    file.checkKnownKeys(w, path, kWeaponKeys);
    // Absent and empty names get different messages. The emptiness test runs only after a
    // successful read, so a name that could not be read is not also called empty.
    if (!w.contains("name"))
        file.problem(fieldPath(path, "name"), "missing");
    else if (file.readString(w, "name", path, s.name) && s.name.empty())
        file.problem(fieldPath(path, "name"), "must not be empty");
    file.readString(w, "screenName", path, s.screenName);
    file.readString(w, "bombTemplate", path, s.bombTemplate);
    file.readString(w, "weaponSounds", path, s.weaponSounds);
    // The range test depends on the read having succeeded, so a value that could not be read gets
    // no second message about its sign. Zero is accepted. The magazine and scale bar checks below
    // work the same way.
    if (readFloat(file, w, "damage", path, s.damage) && s.damage < 0.f)
        file.problem(fieldPath(path, "damage"), "must not be negative");
    if (file.readInt(w, "magazineLoad", path, s.magazineLoad) && s.magazineLoad < 0)
        file.problem(fieldPath(path, "magazineLoad"), "must not be negative");
    // How hard a casing flies: Box2D takes it as a force, so it stays a small number.
    readFloat(file, w, "blowBackBulletStrength", path, s.blowBackBulletStrength, 0.0, 100.0);
    if (file.readInt(w, "scaleBarDecVal", path, s.scaleBarDecVal) && s.scaleBarDecVal < 0)
        file.problem(fieldPath(path, "scaleBarDecVal"), "must not be negative");
    // Taken as given here. The order rules in readWeaponCatalogue go by an entry's position in the
    // list, not by this number.
    file.readInt(w, "index", path, s.index);
    readEnum(file, w, "accuracy", path, s.accuracy);
    readEnum(file, w, "bulletCapPos", path, s.bulletCapPos);
    readEnum(file, w, "uiCounterKind", path, s.uiCounterKind);
    // Pairs each JSON key with a pointer to the member it sets, so one loop reads all the flags. A
    // new flag needs a row here and its key in kWeaponKeys.
    const std::pair<std::string_view, bool WeaponSpecs::*> flags[] = {
        {"isMainHandgun", &WeaponSpecs::isMainHandgun},
        {"isBomb", &WeaponSpecs::isBomb},
        {"isAutomaticRifle", &WeaponSpecs::isAutomaticRifle},
        {"isHandgun", &WeaponSpecs::isHandgun},
        {"isInfiniteMagazine", &WeaponSpecs::isInfiniteMagazine},
        {"isShotgunShell", &WeaponSpecs::isShotgunShell},
        {"isLocked", &WeaponSpecs::isLocked},
        {"isEquiped", &WeaponSpecs::isEquiped},
        {"isFireWeapon", &WeaponSpecs::isFireWeapon},
        {"hasOwnMinusScaleBar", &WeaponSpecs::hasOwnMinusScaleBar},
        {"isBatWeapon", &WeaponSpecs::isBatWeapon},
        {"isOneShoot", &WeaponSpecs::isOneShoot},
        {"isSniper", &WeaponSpecs::isSniper},
        {"isMineBomb", &WeaponSpecs::isMineBomb},
        {"isEnable", &WeaponSpecs::isEnable},
        {"isMinigun", &WeaponSpecs::isMinigun},
        {"isAliengun", &WeaponSpecs::isAliengun},
        {"isFlameThrower", &WeaponSpecs::isFlameThrower},
        {"isPipeBomb", &WeaponSpecs::isPipeBomb},
    };
    for (const auto& [key, member] : flags)
        readBool(file, w, key, path, s.*member);
    // The point is read into a local first, so s.muzzle is set only when the whole point was read;
    // otherwise it stays as it was.
    if (auto it = w.find("muzzle"); it != w.end()) {
        eng::Vec2 p;
        if (readPoint(file, *it, fieldPath(path, "muzzle"), p)) s.muzzle = p;
    }

    // What the firing code relies on for each kind of weapon.
    if (s.isBomb && s.bombTemplate.empty())
        file.problem(fieldPath(path, "bombTemplate"), "a thrown weapon needs the pool kind it throws");
    // Together with the check above, this means a mine or pipe bomb must set isBomb and therefore
    // also name a bombTemplate.
    if ((s.isMineBomb || s.isPipeBomb) && !s.isBomb)
        file.problem(fieldPath(path, "isBomb"), "mines and pipe bombs are thrown weapons");
    // The contains test keeps a muzzle that is present but unreadable from being reported as
    // missing too. The bat alone may leave it out.
    if (!s.isBatWeapon && !s.muzzle && !w.contains("muzzle"))
        file.problem(fieldPath(path, "muzzle"),
                     "missing (every weapon that shoots or throws needs a muzzle point)");
    // Applies only when the weapon counts on the scale bar and has its own step: a step of 0 would
    // never drain the bar. With hasOwnMinusScaleBar off, 0 is accepted.
    if (s.uiCounterKind == UIWeaponCounter::scaleBarBase && s.scaleBarDecVal <= 0 && s.hasOwnMinusScaleBar)
        file.problem(fieldPath(path, "scaleBarDecVal"), "a bar drained per shot needs a positive step");
}

// Returns early when the section is absent or no object, but always after reporting a problem, so
// the caller's final count still refuses the catalogue.
void readPoints(ContentFile& file, const nlohmann::json& root, WeaponPointLayout& out) {
    auto it = root.find("weaponPoints");
    if (it == root.end()) {
        file.problem("weaponPoints", "missing (the weapon-point containers and casing points)");
        return;
    }
    if (!it->is_object()) {
        file.problem("weaponPoints", "expected an object with \"containers\" and \"casings\"");
        return;
    }
    file.checkKnownKeys(*it, "weaponPoints", {"containers", "casings"});
    // Works in two passes: the first walks the points in the file, rejecting unknown names and
    // storing the readable ones; the second walks the wanted names to find absent ones. A point
    // that is present but malformed is not also called absent, since the second pass looks only at
    // keys. nlohmann::json iterates its objects sorted by key, so dst follows that order
    // (belowCap, deepLeftCap, defaultCap and so on) and not the order of wanted; look points up by
    // name.
    auto readGroup = [&](std::string_view group, std::span<const char* const> wanted,
                         std::vector<NamedPoint>& dst) {
        const std::string path = fieldPath("weaponPoints", group);
        auto g = it->find(group);
        if (g == it->end() || !g->is_object()) {
            file.problem(path, "expected an object of named points");
            return;
        }
        for (auto p = g->begin(); p != g->end(); ++p) {
            bool known = false;
            for (const char* w : wanted)
                known = known || p.key() == w;
            if (!known) {
                file.problem(fieldPath(path, p.key()), "unknown point");
                continue;
            }
            eng::Vec2 at;
            if (readPoint(file, p.value(), fieldPath(path, p.key()), at)) dst.push_back({p.key(), at});
        }
        for (const char* w : wanted)
            if (!g->contains(w)) file.problem(path, std::string("no point \"") + w + "\"");
    };
    readGroup("containers", kWeaponPointContainers, out.containers);
    static constexpr const char* kCasings[] = {"defaultCap", "moreLeftCap", "deepLeftCap", "rightCap",
                                               "belowCap"};
    readGroup("casings", kCasings, out.casings);
}

} // namespace

// Weapons the catalogue must contain under exactly these names; renaming one in the data makes the
// load fail. The list is built once, on the first call, and the returned reference stays valid
// afterwards.
const std::vector<std::string_view>& requiredWeaponNames() {
    static const std::vector<std::string_view> names = {"pamalo",       "dual",    "ak47",   "aliengun",
                                                        "flamethrower", "minigun", "sniper", "pipebomb"};
    return names;
}

bool loadWeaponCatalogue(const std::filesystem::path& contentDir, WeaponCatalogueDef& out,
                         std::vector<ContentProblem>& problems) {
    ContentFile file(contentDir, std::string(kWeaponsFile), problems);
    return readWeaponCatalogue(file, out);
}

// Everything is read into a local def and moved to out only when no problem was counted, so a
// failed load leaves the caller's catalogue untouched.
bool readWeaponCatalogue(ContentFile& file, WeaponCatalogueDef& out) {
    const nlohmann::json* root = file.root();
    if (!root) return false;
    if (!root->is_object()) {
        file.problem("", "expected an object with \"weapons\"");
        return false;
    }
    WeaponCatalogueDef def;
    file.checkKnownKeys(*root, "", {"weaponTestIndex", "weaponPoints", "weapons"});
    file.readInt(*root, "weaponTestIndex", "", def.weaponTestIndex);
    readPoints(file, *root, def.points);

    auto list = root->find("weapons");
    if (list == root->end()) {
        file.problem("weapons", "missing (the weapon catalogue)");
    } else if (!list->is_array()) {
        file.problem("weapons", "expected a list");
    } else {
        // std::less<> lets find take a string_view directly, which the required-name check below
        // uses.
        std::set<std::string, std::less<>> seen;
        int mainHandguns = 0;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& w = (*list)[i];
            const std::string path = indexPath("weapons", i);
            if (!w.is_object()) {
                file.problem(path, "expected an object with \"name\"");
                // A skipped entry moves the later ones down by one: if weapons[0] is no object,
                // the file's entry 1 becomes def.weapons[0] and may fail the order checks as well.
                // The shifted indices never reach the caller, because the load has already failed.
                continue;
            }
            WeaponSpecs s;
            readWeapon(file, w, path, s);
            // Empty names are left out of the set, so two nameless entries are not reported as
            // duplicates of each other.
            if (!s.name.empty() && !seen.insert(s.name).second)
                file.problem(fieldPath(path, "name"), "\"" + s.name + "\" is listed twice");
            if (s.isMainHandgun) ++mainHandguns;
            def.weapons.push_back(std::move(s));
        }
        // The order is fixed: pickups, the shop and the dry-weapon fall-back use these indices.
        if (def.weapons.size() < 2) {
            file.problem("weapons", "needs at least the bat and the main handgun");
        } else {
            // The size test above guarantees that entries 0 and 1 exist before they are indexed.
            if (def.weapons[0].name != "pamalo" || !def.weapons[0].isBatWeapon)
                file.problem("weapons[0]", "entry 0 must be the bat \"pamalo\" (isBatWeapon)");
            if (!def.weapons[1].isMainHandgun)
                file.problem("weapons[1]", "entry 1 must be the main handgun (isMainHandgun)");
            // With the check above, this makes entry 1 the only main handgun. Flags on entries 1
            // and 4 pass that check but fail here with "found 2".
            if (mainHandguns != 1)
                file.problem("weapons",
                             "exactly one weapon is the main handgun, found " + std::to_string(mainHandguns));
        }
        for (std::string_view n : requiredWeaponNames())
            if (seen.find(n) == seen.end())
                file.problem("weapons",
                             "no weapon \"" + std::string(n) + "\" (the game refers to it by name)");
        // The empty test comes first because size() - 1 in the message would wrap around for an
        // empty list. Negative values are tested before the cast, which would turn -1 into a huge
        // number. With 12 weapons, 0 to 11 pass and 12 is refused.
        if (!def.weapons.empty() &&
            (def.weaponTestIndex < 0 || static_cast<std::size_t>(def.weaponTestIndex) >= def.weapons.size()))
            file.problem("weaponTestIndex",
                         "must be a catalogue index, 0 to " + std::to_string(def.weapons.size() - 1));
    }
    if (file.problemCount() > 0) return false;
    out = std::move(def);
    return true;
}

bool checkThrownKindsArePooled(const std::vector<WeaponSpecs>& weapons, const PoolDef& pool,
                               std::vector<ContentProblem>& problems) {
    // The list may already hold problems from other checks; comparing sizes makes the result
    // depend only on what this call adds.
    const std::size_t before = problems.size();
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const std::string& kind = weapons[i].bombTemplate;
        // An empty bombTemplate means there is nothing to look up. The test goes by the template
        // and not by isBomb, so a template on any weapon must name a pooled kind.
        if (kind.empty()) continue;
        bool pooled = false;
        for (const PoolKindDef& k : pool.kinds)
            pooled = pooled || k.name == kind;
        if (!pooled)
            problems.push_back({std::string(kWeaponsFile) + ": " +
                                fieldPath(indexPath("weapons", i), "bombTemplate") + ": \"" + kind +
                                "\" is no kind of " + std::string(kPoolFile)});
    }
    return problems.size() == before;
}

} // namespace relvano
