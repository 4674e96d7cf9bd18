/*
 * Builds a pool copy for each template name and checks that the pictures on its sprites exist as
 * files. An art id counts as present if a puppet file carries it, as its own name or an alias, or
 * if an svg of that name lies in the art folder. A second test asks for a kind that has no
 * template and expects a refusal.
 */
#include "enemies/ZombieTemplates.h"
#include "enemies/Enemy.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace relvano::test {
namespace {

namespace fs = std::filesystem;

// Art ids drawn as puppets: each puppet file's own id and its aliases.
std::set<std::string> puppetIds(const fs::path& dir) {
    std::set<std::string> ids;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        ids.insert(entry.path().stem().string());
        std::ifstream in(entry.path());
        // With exceptions switched off, a malformed file gives a discarded value that is no
        // object, so its aliases are skipped while its file name still counts as an id.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_object() && doc.contains("aliases"))
            for (const auto& alias : doc["aliases"])
                if (alias.is_string()) ids.insert(alias.get<std::string>());
    }
    return ids;
}

TEST(ZombieTemplatesTest, EveryPictureAZombieOrItsGoreShowsIsInTheArtFolder) {
    const fs::path art = fs::path(RELVANO_SOURCE_DIR) / "assets" / "art";
    const std::set<std::string> puppets = puppetIds(art / "puppets");
    eng::Runtime rt;
    for (const std::string& name : enemyTemplateNames()) {
        SCOPED_TRACE(name);
        eng::SceneObject& copy = rt.scene().createObject(name, nullptr, false);
        ASSERT_TRUE(buildEnemyPoolCopy(copy, name));
        std::vector<eng::Sprite*> sprites;
        copy.getComponentsInChildren(sprites, true);
        // A copy with no sprites would pass the loop below without testing anything.
        EXPECT_FALSE(sprites.empty());
        for (const eng::Sprite* s : sprites) {
            EXPECT_TRUE(puppets.contains(s->art) || fs::exists(art / (s->art + ".svg"))) << s->art;
        }
    }
}

TEST(ZombieTemplatesTest, OnlyTheGamesKindsHaveTemplates) {
    eng::Runtime rt;
    eng::SceneObject& copy = rt.scene().createObject("enemyGhost", nullptr, false);
    EXPECT_FALSE(buildEnemyPoolCopy(copy, "enemyGhost"));
    EXPECT_FALSE(buildEnemyPoolCopy(copy, "bomb_enemyGhost"));
    // A refused build must leave the object without an Enemy.
    EXPECT_EQ(copy.getComponent<Enemy>(), nullptr);
}

} // namespace
} // namespace relvano::test
