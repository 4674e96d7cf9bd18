// The game's art folder against the art ids the code and scenes are written against: every
// listed id has a drawing the window can rasterize, and every character's puppet names only
// drawings that exist.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Points into the source tree through a path set at build time, so the result does not depend on
// the directory the tests are started from.
const fs::path kArtDir = fs::path(RELVANO_SOURCE_DIR) / "assets" / "art";

// The contract other developers draw with; more ids may exist.
constexpr std::string_view kArtIds[] = {
    // Train and world.
    "train_interior",
    "train_floor",
    "train_seat",
    "train_pole",
    "train_door",
    "train_window_view",
    "train_exterior",
    "train_exterior_old",
    "train_car_segment",
    "train_car_segment_old",
    "train_door_panel",
    "train_door_panel_old",
    "train_window_glass",
    "scenery_sky_morning",
    "scenery_sky_day",
    "scenery_sky_evening",
    "scenery_city_view",
    "scenery_farm_view",
    "station_board_0",
    "station_board_14",
    "station_platform",
    "station_sign",
    "station_wall",
    "scenery_sky",
    "scenery_sky_night",
    "scenery_city_far",
    "scenery_city_near",
    "scenery_trees",
    "scenery_tunnel",
    "scenery_fog",
    "outside_ground",
    "wreck",
    // Passengers and pickups.
    "passenger_girl",
    "passenger_fat",
    "passenger_watchman",
    "survivor_watchman",
    "fx_shock",
    "duck_glow",
    // Projectiles and effects.
    "bullet",
    "bullet_sniper",
    "pellet",
    "casing",
    "casing_shotgun",
    "laser_beam",
    "flame",
    "flame_light",
    "grenade",
    "mine",
    "pipebomb",
    "explosion",
    "smoke",
    "muzzle_flash",
    "spark",
    // Gore.
    "blood_drop",
    "blood_floor",
    "head_blood",
    "police_shield",
    "strong_armor",
    "ash_pile",
    // Pickups.
    "duck",
    "duck_gold",
    "weapon_bag",
    "health_pickup",
    "phone_pickup",
    "antidote",
    "mask_pickup",
    // HUD and controls.
    "hud_bar_frame",
    "hud_bar_fill",
    "hud_infection_frame",
    "hud_infection_fill",
    "hud_battery",
    "hud_battery_fill",
    "icon_duck",
    "icon_survivor",
    "icon_kill",
    "icon_headshot",
    "icon_antidote",
    "icon_healthbag",
    "icon_medkit",
    "icon_mask",
    "icon_nightvision",
    "icon_canon",
    "icon_bullet_little",
    "icon_bullet_rifle",
    "icon_bullet_shotgun",
    "icon_grenade",
    "icon_mine",
    "icon_pipebomb",
    "scale_bar",
    "btn_left",
    "btn_right",
    "btn_fire",
    "btn_bat",
    "btn_injection",
    "btn_mask",
    "btn_nightvision",
    "btn_pause",
    "btn_play",
    "btn_generic",
    "panel",
    // The controls panel and the options' switches.
    "controls_panel",
    "key_cap",
    "key_conflict",
    "switch_row",
    "switch_on",
    "switch_off",
    "panel_dark",
    "black",
    "logo_relvano",
    "studio_logo",
    "ad_card",
    "map_route",
    "ticket",
    "popcorn",
    // The popcorn game.
    "popcorn_backdrop",
    "popcorn_plate",
    "hint_swipe",
    "banner_times_up",
    "btn_grey",
    "dim_70",
    // Weapon icons, also held in the characters' hands.
    "weapon_pamalo",
    "weapon_handgun",
    "weapon_mc11",
    "weapon_m16",
    "weapon_ak47",
    "weapon_mp5",
    "weapon_minigun",
    "weapon_revolver",
    "weapon_silencer",
    "weapon_desert",
    "weapon_sniper",
    "weapon_shotgun",
    "weapon_dual",
    "weapon_grenade",
    "weapon_mine",
    "weapon_pipebomb",
    "weapon_aliengun",
    "weapon_flamethrower",
    // Passengers.
    "survivor_girl",
    "survivor_fat",
    "survivor_oldman",
    // Characters: drawn as puppets of parts (see the puppet checks below).
    "yelma",
    "lola",
    "bouncer",
    "sas",
    "enemyThief",
    "enemyGirl",
    "enemyKiller",
    "enemyAdict",
    "enemyPolice",
    "enemySadako",
    "enemyLolo",
    // Bosses (puppets), their flames and the tongue; the blasts, the pipe bomb's light and the
    // cannon duck's beam.
    "superZomby_tank",
    "superZomby_witch",
    "superZomby_dila",
    "boss_fire",
    "dila_tongue",
    "explosion_big",
    "pipebomb_light",
    "cannon_duck",
    "cannon_green_light",
    "cannon_red_wave",
};

// Puppet ids are drawn through assets/art/puppets/<id>.json (or an alias in one), not an SVG.
constexpr std::string_view kPuppetIds[] = {"yelma",
                                           "lola",
                                           "bouncer",
                                           "sas",
                                           "enemyThief",
                                           "enemyGirl",
                                           "enemyKiller",
                                           "enemyAdict",
                                           "enemyPolice",
                                           "enemySadako",
                                           "enemyLolo",
                                           "superZomby_tank",
                                           "superZomby_witch",
                                           "superZomby_dila",
                                           "passenger_girl",
                                           "passenger_fat",
                                           "passenger_watchman"};

// Exact, case-sensitive match. The ids it accepts are excused from the SVG and flat-name checks,
// and the puppet test answers for them instead, so an id added to the list needs a puppet file or
// an alias.
bool isPuppetId(std::string_view id) {
    return std::find(std::begin(kPuppetIds), std::end(kPuppetIds), id) != std::end(kPuppetIds);
}

// Binary mode keeps the bytes as stored, including a byte order mark. A file that cannot be opened
// gives an empty string, which svgProblem reports as a bad start and the JSON parser as a broken
// document.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the art cache needs to rasterize a file at any size: an SVG root with a viewBox.
std::string svgProblem(const std::string& text) {
    // Returns the first problem as the end of a sentence that the caller starts with the file
    // name, or an empty string when the text passes. This is a text search, not an XML parse, so
    // well-formed markup is not proven.
    std::string_view t = text;
    // A UTF-8 byte order mark may precede the markup. It has to go before the white space is
    // skipped, since its bytes would stop that loop at once.
    if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
    // The cast matters: isspace is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
        t.remove_prefix(1);
    if (!t.starts_with("<svg") && !t.starts_with("<?xml")) return "does not start with <svg or an XML header";
    // Searched for again because an XML header, and perhaps a comment, can stand before the root
    // element.
    const auto root = t.find("<svg");
    if (root == std::string_view::npos) return "has no <svg> element";
    // Cutting at the first '>' limits the search to the root's own attributes. In <svg
    // width="10"><symbol viewBox="0 0 8 8"> the cut leaves <svg width="10", so the nested viewBox
    // does not count.
    const auto rootEnd = t.find('>', root);
    if (rootEnd == std::string_view::npos ||
        t.substr(root, rootEnd - root).find("viewBox") == std::string_view::npos)
        return "has no viewBox on its <svg> element";
    // A root closed in itself, as in <svg viewBox="0 0 8 8"/>, is refused too, since it has no
    // closing tag.
    if (t.find("</svg>") == std::string_view::npos) return "is not closed with </svg>";
    return {};
}

// Compares against explicit ranges, so the locale plays no part. "duck_gold" passes; "enemyThief"
// fails on its capital T, and an empty id fails before any character is looked at.
bool flatName(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Keeps the path beside the document because the file's stem is itself a puppet id and its name
// goes into the failure messages.
struct PuppetFile {
    fs::path path;
    json doc;
};

// Parsing runs with exceptions off, so a malformed file comes back as a discarded value instead of
// ending the test. Such a value is not an object, and the puppet test reports it by file name.
std::vector<PuppetFile> puppetFiles() {
    std::vector<PuppetFile> out;
    for (const auto& e : fs::directory_iterator(kArtDir / "puppets"))
        if (e.path().extension() == ".json")
            out.push_back({e.path(), json::parse(readFile(e.path()), nullptr, false)});
    // Directory order is unspecified; sorting by path makes failures appear in the same order on
    // every machine.
    std::sort(out.begin(), out.end(),
              [](const PuppetFile& a, const PuppetFile& b) { return a.path < b.path; });
    return out;
}

TEST(ArtFiles, EveryListedArtIdHasADrawingTheWindowCanRasterize) {
    std::set<std::string_view> seen;
    for (std::string_view id : kArtIds) {
        // insert returns false in second when the id is already there. This runs before puppets
        // are skipped, so a puppet id listed twice is caught as well.
        EXPECT_TRUE(seen.insert(id).second) << id << " is listed twice";
        if (isPuppetId(id)) continue;
        EXPECT_TRUE(flatName(id)) << id << ": art ids are lower-case letters, digits, '_' and '-'";
        const fs::path file = kArtDir / (std::string(id) + ".svg");
        if (!fs::exists(file)) {
            ADD_FAILURE() << file.generic_string() << " is missing";
            // Goes on to the next id, so one run names all missing drawings and does not add a
            // second complaint about the empty text of the same file.
            continue;
        }
        const std::string problem = svgProblem(readFile(file));
        EXPECT_TRUE(problem.empty()) << file.generic_string() << " " << problem;
    }
}

// Works the other way round from the test above, from the folder to the rules, so extra drawings
// that no list mentions must also be usable. Subfolders such as puppets are not entered.
TEST(ArtFiles, EveryDrawingInTheFolderHasAFlatNameAndAViewBox) {
    int count = 0;
    for (const auto& e : fs::directory_iterator(kArtDir)) {
        if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
        ++count;
        const std::string stem = e.path().stem().string();
        EXPECT_TRUE(flatName(stem)) << e.path().filename() << ": file names are art ids";
        const std::string problem = svgProblem(readFile(e.path()));
        EXPECT_TRUE(problem.empty()) << e.path().filename().string() << " " << problem;
    }
    // Each puppet id also stands in kArtIds, so the difference is the number of ids that need an
    // SVG of their own. A puppet id missing from kArtIds would make this bound one too low. More
    // drawings than that are welcome.
    EXPECT_GE(count, static_cast<int>(std::size(kArtIds) - std::size(kPuppetIds)));
}

TEST(ArtFiles, EveryCharacterHasAPuppetWhosePartsAreDrawn) {
    const std::vector<PuppetFile> files = puppetFiles();
    // Collects the names a puppet can be reached by, over all files, before the list is checked
    // against them. One file can therefore cover several characters through its aliases.
    std::set<std::string> ids;
    for (const PuppetFile& f : files) {
        const std::string name = f.path.filename().string();
        // Stops the whole test, because the lookups below need an object.
        ASSERT_TRUE(f.doc.is_object()) << name << " is not a JSON object";
        ids.insert(f.path.stem().string());
        for (const auto& alias : f.doc.value("aliases", json::array()))
            ids.insert(alias.get<std::string>());

        // A set, so a drawing shared by several parts or weapons is checked, and reported if
        // missing, once per puppet file.
        std::set<std::string> arts;
        // The contains test comes first because the document is const here, and indexing a const
        // JSON object by an absent key is not allowed.
        ASSERT_TRUE(f.doc.contains("parts") && f.doc["parts"].is_array()) << name << " has no parts";
        for (const auto& part : f.doc["parts"])
            if (part.contains("art")) arts.insert(part["art"].get<std::string>());
        // Weapons are optional: without them this is an empty object and the loop does nothing.
        // The named copy is needed since items() refers to the object it is called on, which must
        // outlive the loop.
        const json weapons =
            f.doc.contains("weapon") ? f.doc["weapon"].value("weapons", json::object()) : json::object();
        for (const auto& [weapon, entry] : weapons.items()) {
            EXPECT_TRUE(entry.contains("art")) << name << ": weapon " << weapon << " names no art";
            // Checked again because the expectation above records a failure and carries on;
            // indexing a const entry without the key must be avoided.
            if (entry.contains("art")) arts.insert(entry["art"].get<std::string>());
        }
        for (const std::string& art : arts)
            EXPECT_TRUE(fs::exists(kArtDir / (art + ".svg")))
                << name << ": part art " << art << " has no drawing";
    }
    // One-way check: each listed character needs a puppet, while puppets and aliases beyond the
    // list are accepted.
    for (std::string_view id : kPuppetIds)
        EXPECT_TRUE(ids.count(std::string(id))) << id << " has no puppet";
}

} // namespace
