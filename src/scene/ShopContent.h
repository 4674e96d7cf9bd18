// The upgrade shop's table (data/shop.json): the weapon cards in the catalogue's order (card 0
// the bat, card i the catalogue's entry i + 1, the main handgun having none), the item cards in
// their fixed order, their level tables, prices and starting locks. The loader checks the
// orders, the names and that every level table can be read at every level it allows.
#pragma once

#include "scene/GameScenes.h"

#include "player/UpgradeRecords.h"
#include "player/WeaponSpecs.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace relvano {

class ContentFile;

struct ShopDef {
    int freeDucksVal = 500;
    std::vector<UpgradeGunProperties> gunUpgrade;
    std::vector<UpgradeItemProperties> itemUpgrade;
};

inline constexpr std::string_view kShopFile = "data/shop.json";

bool loadShopDef(const std::filesystem::path& contentDir, ShopDef& out,
                 std::vector<ContentProblem>& problems);
// The same from a table already opened (the content fuzzer feeds it text).
bool readShopDef(ContentFile& file, ShopDef& out);

// The weapon cards must follow the catalogue: as many as its entries but the main handgun, each
// carrying its entry's name. Reported against the shop's file.
bool checkShopMatchesCatalogue(const ShopDef& shop, const std::vector<WeaponSpecs>& catalogue,
                               std::vector<ContentProblem>& problems);

} // namespace relvano
