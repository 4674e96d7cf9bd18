#include "scene/PoolContent.h"

#include "scene/ContentFile.h"

#include <set>

namespace relvano {

const std::vector<RequiredPoolKind>& requiredPoolKinds() {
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

std::string_view requiredTagFor(std::string_view kind) {
    for (const RequiredPoolKind& k : requiredPoolKinds())
        if (k.name == kind) return k.tag;
    return {};
}

std::vector<int> PoolDef::amountToBuffer() const {
    std::vector<int> counts;
    for (const PoolKindDef& k : kinds) {
        if (k.buffer < 0) break;
        counts.push_back(k.buffer);
    }
    return counts;
}

bool loadPoolDef(const std::filesystem::path& contentDir, PoolDef& out,
                 std::vector<ContentProblem>& problems) {
    ContentFile file(contentDir, std::string(kPoolFile), problems);
    const nlohmann::json* root = file.root();
    if (!root) return false;
    if (!root->is_object()) {
        file.problem("", "expected an object with \"kinds\"");
        return false;
    }
    PoolDef def;
    file.checkKnownKeys(*root, "", {"defaultBufferAmount", "kinds"});
    if (file.readInt(*root, "defaultBufferAmount", "", def.defaultBufferAmount) &&
        def.defaultBufferAmount < 0) {
        file.problem("defaultBufferAmount", "must not be negative");
        def.defaultBufferAmount = 3;
    }

    auto kindsIt = root->find("kinds");
    if (kindsIt == root->end()) {
        file.problem("kinds", "missing (the list of pool kinds)");
    } else if (!kindsIt->is_array()) {
        file.problem("kinds", "expected a list");
    } else {
        std::set<std::string, std::less<>> seen;
        bool countsEnded = false;
        for (std::size_t i = 0; i < kindsIt->size(); ++i) {
            const nlohmann::json& k = (*kindsIt)[i];
            const std::string path = indexPath("kinds", i);
            if (!k.is_object()) {
                file.problem(path, "expected an object with \"name\"");
                continue;
            }
            file.checkKnownKeys(k, path, {"name", "buffer", "tag", "art"});
            PoolKindDef kind;
            if (!k.contains("name")) {
                file.problem(fieldPath(path, "name"), "missing");
            } else if (file.readString(k, "name", path, kind.name) && kind.name.empty()) {
                file.problem(fieldPath(path, "name"), "must not be empty");
            }
            if (!kind.name.empty() && !seen.insert(kind.name).second)
                file.problem(fieldPath(path, "name"), "\"" + kind.name + "\" is listed twice");
            if (file.readInt(k, "buffer", path, kind.buffer)) {
                if (kind.buffer < 0 || kind.buffer > kMaxPoolBuffer) {
                    file.problem(fieldPath(path, "buffer"), "must be 0 to " + std::to_string(kMaxPoolBuffer));
                    kind.buffer = 0;
                } else if (countsEnded) {
                    file.problem(fieldPath(path, "buffer"),
                                 "kinds without a buffer count come last (they get defaultBufferAmount)");
                }
            }
            if (kind.buffer < 0) countsEnded = true;
            const std::string_view wanted = requiredTagFor(kind.name);
            if (file.readString(k, "tag", path, kind.tag) && !wanted.empty() && kind.tag != wanted)
                file.problem(fieldPath(path, "tag"), "\"" + kind.tag + "\": the game finds \"" + kind.name +
                                                         "\" by the tag \"" + std::string(wanted) + "\"");
            if (kind.tag.empty()) kind.tag = wanted.empty() ? "Untagged" : std::string(wanted);
            file.readString(k, "art", path, kind.art);
            def.kinds.push_back(std::move(kind));
        }
        for (const RequiredPoolKind& r : requiredPoolKinds())
            if (seen.find(r.name) == seen.end())
                file.problem("kinds", "no kind \"" + std::string(r.name) + "\" (the game requests it)");
    }
    if (file.problemCount() > 0) return false;
    out = std::move(def);
    return true;
}

} // namespace relvano
