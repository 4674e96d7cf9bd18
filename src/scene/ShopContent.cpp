/*
 * Turns the shop's JSON table into a ShopDef and collects every mistake it finds on the way,
 * instead of stopping at the first. loadShopDef opens the file and passes it to readShopDef, which
 * walks the weapon and item lists; readGun and readItem each fill one card, and readGunRow one
 * level of a weapon. The readers note a problem and carry on, so the verdict comes from the file's
 * problem count at the very end. checkShopMatchesCatalogue is a separate pass for a table already
 * read, since it also needs the weapon catalogue.
 */
#include "scene/ShopContent.h"

#include "scene/ContentFields.h"
#include "scene/ContentFile.h"

#include <string>

namespace relvano {
namespace {

using namespace contentFields;

// A row that is not an object is reported and left at its defaults. The caller appends it all the
// same.
void readGunRow(ContentFile& file, const nlohmann::json& r, const std::string& path,
                GunLevelProperties& row) {
    if (!r.is_object()) {
        file.problem(path, "expected an object (one level's values)");
        return;
    }
    file.checkKnownKeys(r, path,
                        {"firePowerOrRangeVal", "costFirePOrRange", "magazineLoadVal", "costMagazineLoad"});
    readFloat(file, r, "firePowerOrRangeVal", path, row.firePowerOrRangeVal);
    file.readInt(r, "costFirePOrRange", path, row.costFirePOrRange);
    file.readInt(r, "magazineLoadVal", path, row.magazineLoadVal);
    file.readInt(r, "costMagazineLoad", path, row.costMagazineLoad);
    // Looks at the JSON again, not at the row, so a key that is absent or not an integer gets no
    // sign message on top. firePowerOrRangeVal is not among the keys tested.
    for (const char* k : {"costFirePOrRange", "magazineLoadVal", "costMagazineLoad"})
        if (auto it = r.find(k); it != r.end() && it->is_number_integer() && it->get<long long>() < 0)
            file.problem(fieldPath(path, k), "must not be negative");
}

// WeaponName and gunLevel are the two keys whose absence is reported here. The starting levels are
// checked last because their upper limit is the length of the table read just before.
void readGun(ContentFile& file, const nlohmann::json& g, const std::string& path, UpgradeGunProperties& e) {
    file.checkKnownKeys(g, path,
                        {"WeaponName", "isEnable", "isLock", "changeMagTxtToLoad", "isBombWeps",
                         "locationToUnlock", "fireLevel", "loadLevel", "isSuperWeapon", "gunLevel"});
    if (!g.contains("WeaponName"))
        file.problem(fieldPath(path, "WeaponName"), "missing");
    else
        file.readString(g, "WeaponName", path, e.WeaponName);
    readBool(file, g, "isEnable", path, e.isEnable);
    readBool(file, g, "isLock", path, e.isLock);
    readBool(file, g, "changeMagTxtToLoad", path, e.changeMagTxtToLoad);
    readBool(file, g, "isBombWeps", path, e.isBombWeps);
    readBool(file, g, "isSuperWeapon", path, e.isSuperWeapon);
    file.readString(g, "locationToUnlock", path, e.locationToUnlock);
    file.readInt(g, "fireLevel", path, e.fireLevel);
    file.readInt(g, "loadLevel", path, e.loadLevel);
    auto rows = g.find("gunLevel");
    // An empty list is refused like a missing one: levels count from 1, so even a new weapon needs
    // a first row.
    if (rows == g.end() || !rows->is_array() || rows->empty()) {
        file.problem(fieldPath(path, "gunLevel"), "expected a list of at least one level");
    } else {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            GunLevelProperties row;
            readGunRow(file, (*rows)[i], indexPath(fieldPath(path, "gunLevel"), i), row);
            // Appended even when the row had problems, so the table keeps the file's length and a
            // bad row does not also set off the range check below.
            e.gunLevel.push_back(row);
        }
    }
    // A weapon may start on its last row: with five rows, 1 to 5 pass and 0 or 6 is reported. An
    // empty table is passed over, having been reported above.
    for (auto [key, level] :
         {std::pair<const char*, int>{"fireLevel", e.fireLevel}, {"loadLevel", e.loadLevel}})
        if (!e.gunLevel.empty() && (level < 1 || level > e.levelCount()))
            file.problem(fieldPath(path, key), "must be 1 to " + std::to_string(e.levelCount()));
}

// Reads both kinds of item card: one bought by count (styleIsBuying) and one that climbs its level
// table. The level checks at the end apply to the second kind alone.
void readItem(ContentFile& file, const nlohmann::json& it, const std::string& path,
              UpgradeItemProperties& e) {
    file.checkKnownKeys(it, path,
                        {"itemName", "currentLevel", "buyCount", "unlockCost", "buyMultiplier", "isLock",
                         "styleIsBuying", "level"});
    file.readString(it, "itemName", path, e.itemName);
    file.readInt(it, "currentLevel", path, e.currentLevel);
    // The range is tested only when readInt returns true. Zero is refused for buyCount but
    // accepted for unlockCost and buyMultiplier.
    if (file.readInt(it, "buyCount", path, e.buyCount) && e.buyCount < 1)
        file.problem(fieldPath(path, "buyCount"), "must be at least 1");
    if (file.readInt(it, "unlockCost", path, e.unlockCost) && e.unlockCost < 0)
        file.problem(fieldPath(path, "unlockCost"), "must not be negative");
    if (file.readInt(it, "buyMultiplier", path, e.buyMultiplier) && e.buyMultiplier < 0)
        file.problem(fieldPath(path, "buyMultiplier"), "must not be negative");
    readBool(file, it, "isLock", path, e.isLock);
    readBool(file, it, "styleIsBuying", path, e.styleIsBuying);
    // A missing list passes at this point, since an item bought by count may have none; the size
    // check after the loop catches an item that needs one.
    if (auto rows = it.find("level"); rows != it.end()) {
        if (!rows->is_array()) {
            file.problem(fieldPath(path, "level"), "expected a list of levels");
        } else {
            for (std::size_t i = 0; i < rows->size(); ++i) {
                const nlohmann::json& r = (*rows)[i];
                const std::string rp = indexPath(fieldPath(path, "level"), i);
                ItemLevelProperties row;
                if (!r.is_object()) {
                    file.problem(rp, "expected an object with \"costUpgrade\" and \"value\"");
                    // Unlike a weapon's row, this one is dropped. A table of two entries with one
                    // bad entry therefore ends with one row, and an item upgraded by level then
                    // gets the "at least 2 levels" message too.
                    continue;
                }
                file.checkKnownKeys(r, rp, {"costUpgrade", "value"});
                file.readInt(r, "costUpgrade", rp, row.costUpgrade);
                readFloat(file, r, "value", rp, row.value);
                e.level.push_back(row);
            }
        }
    }
    // An item bought by level never reaches its last row, so it needs two to have a level at all.
    if (!e.styleIsBuying && e.level.size() < 2)
        file.problem(fieldPath(path, "level"), "an item upgraded by level needs at least 2 levels");
    // Stops one short of the last row, so a next row exists to upgrade to: with five rows, 1 to 4
    // pass and 5 is reported. The size test keeps a short table from producing a range such as "1
    // to 0".
    if (!e.styleIsBuying && e.level.size() >= 2 && (e.currentLevel < 1 || e.currentLevel >= e.levelCount()))
        file.problem(fieldPath(path, "currentLevel"), "must be 1 to " + std::to_string(e.levelCount() - 1));
}

} // namespace

bool loadShopDef(const std::filesystem::path& contentDir, ShopDef& out,
                 std::vector<ContentProblem>& problems) {
    ContentFile file(contentDir, std::string(kShopFile), problems);
    return readShopDef(file, out);
}

// Works on a local table and moves it to out only on success, so after a false return the caller's
// ShopDef is as it was.
bool readShopDef(ContentFile& file, ShopDef& out) {
    const nlohmann::json* root = file.root();
    if (!root) return false;
    if (!root->is_object()) {
        file.problem("", "expected an object with \"gunUpgrade\" and \"itemUpgrade\"");
        return false;
    }
    ShopDef def;
    file.checkKnownKeys(*root, "", {"freeDucksVal", "gunUpgrade", "itemUpgrade"});
    file.readInt(*root, "freeDucksVal", "", def.freeDucksVal);

    auto guns = root->find("gunUpgrade");
    if (guns == root->end() || !guns->is_array() || guns->empty()) {
        file.problem("gunUpgrade", "expected the list of weapon cards");
    } else {
        for (std::size_t i = 0; i < guns->size(); ++i) {
            const std::string path = indexPath("gunUpgrade", i);
            UpgradeGunProperties e;
            if (!(*guns)[i].is_object())
                file.problem(path, "expected an object with \"WeaponName\"");
            else
                readGun(file, (*guns)[i], path, e);
            // A card that could not be read is appended too, which keeps card i of the file at
            // index i.
            def.gunUpgrade.push_back(std::move(e));
        }
    }

    auto items = root->find("itemUpgrade");
    if (items == root->end() || !items->is_array()) {
        file.problem("itemUpgrade", "expected the list of item cards");
    } else {
        // A wrong count does not stop the loop. Surplus items are still read and checked, and the
        // name comparison guards its index so as not to run past kNames.
        if (items->size() != shopItem::kCount)
            file.problem("itemUpgrade", "expected " + std::to_string(shopItem::kCount) + " items, found " +
                                            std::to_string(items->size()));
        for (std::size_t i = 0; i < items->size(); ++i) {
            const std::string path = indexPath("itemUpgrade", i);
            UpgradeItemProperties e;
            if (!(*items)[i].is_object()) {
                file.problem(path, "expected an object with \"itemName\"");
            } else {
                readItem(file, (*items)[i], path, e);
                // Other code reaches the items by index.
                if (i < shopItem::kCount && e.itemName != shopItem::kNames[i])
                    file.problem(fieldPath(path, "itemName"), "\"" + e.itemName + "\": item " +
                                                                  std::to_string(i) + " is \"" +
                                                                  shopItem::kNames[i] + "\"");
            }
            def.itemUpgrade.push_back(std::move(e));
        }
    }
    if (file.problemCount() > 0) return false;
    out = std::move(def);
    return true;
}

// The vector may arrive with problems from other tables, so the result depends only on whether
// this call added some.
bool checkShopMatchesCatalogue(const ShopDef& shop, const std::vector<WeaponSpecs>& catalogue,
                               std::vector<ContentProblem>& problems) {
    const std::size_t before = problems.size();
    auto problem = [&](const std::string& path, const std::string& message) {
        problems.push_back({std::string(kShopFile) + ": " + path + ": " + message});
    };
    // Besides having nothing to compare, an empty catalogue would make the unsigned subtraction
    // below wrap round to a huge count.
    if (catalogue.empty()) return true;
    const std::size_t wanted = catalogue.size() - 1;
    if (shop.gunUpgrade.size() != wanted)
        problem("gunUpgrade", "expected " + std::to_string(wanted) +
                                  " weapon cards (one per catalogue weapon but the main handgun), found " +
                                  std::to_string(shop.gunUpgrade.size()));
    for (std::size_t i = 0; i < shop.gunUpgrade.size(); ++i) {
        // Steps over entry 1, the main handgun: card 0 goes to entry 0, card 1 to entry 2, card 2
        // to entry 3.
        const std::size_t k = i == 0 ? 0 : i + 1;
        // Surplus cards have no entry to compare with and the count message covers them. With
        // three entries two cards are wanted; a third, card 2, would map to entry 3 and ends the
        // loop.
        if (k >= catalogue.size()) break;
        const std::string& name = shop.gunUpgrade[i].WeaponName;
        if (name != catalogue[k].name)
            problem(fieldPath(indexPath("gunUpgrade", i), "WeaponName"),
                    "\"" + name + "\": card " + std::to_string(i) + " belongs to catalogue entry " +
                        std::to_string(k) + ", \"" + catalogue[k].name + "\"");
    }
    return problems.size() == before;
}

} // namespace relvano
