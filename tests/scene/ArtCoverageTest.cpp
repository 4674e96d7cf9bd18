// Every art id the game scene names — sprites, UI pictures, particles, pool copies — has a
// drawing in assets/art (directly or through aliases.json) or a puppet in assets/art/puppets (by
// its file name or one of its aliases), so the window never shows a placeholder during play.
#include "engine/Log.h"
#include "engine/ParticleEmitter.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/UiImage.h"
#include "scene/GameScenes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

const std::filesystem::path kContent = RELVANO_SOURCE_DIR;

std::map<std::string, std::string> aliases() {
    std::map<std::string, std::string> out;
    std::ifstream in(kContent / "assets" / "art" / "aliases.json");
    if (!in) return out;
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return out;
    for (const auto& item : j.items())
        if (item.value().is_string()) out[item.key()] = item.value().get<std::string>();
    return out;
}

// Puppet ids: each puppet file's name and the art ids it lists under "aliases".
std::set<std::string> puppets() {
    std::set<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "assets" / "art" / "puppets")) {
        if (entry.path().extension() != ".json") continue;
        out.insert(entry.path().stem().string());
        std::ifstream in(entry.path());
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_object() && j.contains("aliases") && j["aliases"].is_array())
            for (const auto& a : j["aliases"])
                if (a.is_string()) out.insert(a.get<std::string>());
    }
    return out;
}

// Both scenes: the splash with the studio intro, and the game scene once its pool has filled.
class ArtCoverageTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ArtCoverageTest, EveryArtIdInTheSceneHasADrawing) {
    eng::Log::setEcho(false);
    eng::Runtime rt;
    std::vector<relvano::ContentProblem> problems;
    ASSERT_TRUE(relvano::registerGameScenes(rt, kContent, problems));
    ASSERT_TRUE(rt.startScene(GetParam()));
    for (int i = 0; i < 120; ++i)
        rt.frame(1 / 60.f); // the pool fills its copies

    std::set<std::string> ids;
    rt.scene().forEachObject([&](const eng::SceneObject& o) {
        for (const auto& c : o.components()) {
            if (auto* s = dynamic_cast<const eng::Sprite*>(c.get()); s && !s->art.empty()) ids.insert(s->art);
            if (auto* i = dynamic_cast<const eng::UiImage*>(c.get()); i && !i->art.empty())
                ids.insert(i->art);
            if (auto* p = dynamic_cast<const eng::ParticleEmitter*>(c.get()); p && !p->art.empty())
                ids.insert(p->art);
        }
    });
    EXPECT_GT(ids.size(), std::string(GetParam()) == "game" ? 20u : 4u)
        << "the scene names hardly any art; is it built?";

    const auto alias = aliases();
    const auto puppet = puppets();
    std::string missing;
    for (const std::string& id : ids) {
        auto a = alias.find(id);
        const std::string drawing = a != alias.end() ? a->second : id;
        if (puppet.count(id) || puppet.count(drawing)) continue;
        if (!std::filesystem::exists(kContent / "assets" / "art" / (drawing + ".svg"))) missing += " " + id;
    }
    EXPECT_TRUE(missing.empty()) << "art ids without a drawing:" << missing;
    eng::Log::setEcho(true);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ArtCoverageTest, ::testing::Values("splash", "game"));

} // namespace
