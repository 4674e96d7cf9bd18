#include "scene/GameScenes.h"

#include "scene/SceneBuilders.h"

#include "core/KelmoTools.h"
#include "persistence/SecurePrefs.h"
#include "player/CharacterTimelines.h"
#include "run/GameVars.h"
#include "run/Manager.h"
#include "scene/SortingLayerContent.h"

#include "engine/Describe.h"
#include "engine/HeapReserve.h"
#include "engine/Log.h"
#include "engine/Puppet.h"
#include "engine/Runtime.h"

namespace relvano {
namespace {
constexpr std::size_t kGameSceneHeapBytes = 3u << 20;
} // namespace

bool loadGameContent(const std::filesystem::path& contentDir, GameContent& out,
                     std::vector<ContentProblem>& problems) {
    const std::size_t before = problems.size();
    GameContent content;
    const bool poolOk = loadPoolDef(contentDir, content.pool, problems);
    const bool weaponsOk = loadWeaponCatalogue(contentDir, content.weapons, problems);
    const bool shopOk = loadShopDef(contentDir, content.shop, problems);
    loadCharacterList(contentDir, content.characters, problems);
    if (weaponsOk && shopOk) checkShopMatchesCatalogue(content.shop, content.weapons.weapons, problems);
    if (weaponsOk && poolOk) checkThrownKindsArePooled(content.weapons.weapons, content.pool, problems);
    if (weaponsOk && poolOk) checkBagPicturesCoverCatalogue(content.pool, content.weapons.weapons, problems);
    std::vector<std::string> timelineProblems;
    loadAnimationTimelines(contentDir, content.timelines, timelineProblems);
    for (std::string& p : timelineProblems)
        problems.push_back({std::move(p)});
    const bool stationsOk = loadStationList(contentDir, content.stations, problems);
    if (weaponsOk && stationsOk)
        checkBagWeaponsInCatalogue(content.stations, content.weapons.weapons, problems);
    loadSortingLayers(contentDir, content.sortingLayers, problems);
    if (problems.size() != before) return false;
    out = std::move(content);
    return true;
}

void registerClassLevelHelpers() {
    kelmoTools::registerClass();
    SecurePrefs::registerClass();
}

bool registerGameScenes(eng::Runtime& runtime, const std::filesystem::path& contentDir,
                        std::vector<ContentProblem>& problems) {
    registerClassLevelHelpers();
    // Every behaviour's table now, at launch: one built mid-play allocates in a frame of play.
    eng::describeEveryClass();
    GameContent content;
    if (!loadGameContent(contentDir, content, problems)) return false;
    runtime.render.sortingLayers.set(content.sortingLayers);
    // The game scene and its pool take about 2.4 MB of heap (bench_SceneSwitch): made ready now,
    // the frame that builds the scene and the frames that fill the pool do not wait on the kernel
    // to map it.
    eng::reserveHeap(kGameSceneHeapBytes);
    runtime.registerScene(kSplashScene, [](eng::Scene& s) { buildSplashScene(s); });
    runtime.registerScene(kGameScene,
                          [content = std::move(content)](eng::Scene& s) { buildGameScene(s, content); });
    return true;
}

bool checkContent(const std::filesystem::path& contentDir, std::vector<ContentProblem>& problems) {
    GameContent content;
    const std::size_t before = problems.size();
    // The window draws characters from these; a broken one is drawn flat there, and named here.
    eng::PuppetLibrary puppets(contentDir / "assets" / "art" / "puppets", "assets/art/puppets", false);
    if (!loadGameContent(contentDir, content, problems)) {
        for (const std::string& p : puppets.errors())
            problems.push_back({p});
        return false;
    }
    for (const std::string& p : puppets.errors())
        problems.push_back({p});
    // Every layer the scenes draw on must be in the table: both scenes are built, unseen, to ask
    // their objects and templates.
    const bool echo = eng::Log::echo();
    eng::Log::setEcho(false);
    std::vector<LayerUse> used;
    {
        eng::Runtime scratch;
        registerClassLevelHelpers();
        buildSplashScene(scratch.scene());
        collectSortingLayers(scratch.scene(), used);
        scratch.scene().clearForSceneChange();
        buildGameScene(scratch.scene(), content);
        collectSortingLayers(scratch.scene(), used);
        scratch.scene().clearForSceneChange();
    }
    eng::Log::setEcho(echo);
    collectBehaviourSortingLayers(used);
    checkSortingLayersKnown(content.sortingLayers, used, problems);
    return problems.size() == before;
}

std::string firstSceneName() {
    return kSplashScene;
}

RunSummary summarize(eng::Runtime& /*runtime*/) {
    RunSummary s;
    s.runs = GameVars::runsStarted;
    s.kills = GameVars::killsSinceLaunch;
    if (const GameVars* gv = GameVars::instance) {
        s.bestStation = gv->overAllBestStation;
        // The run still going has not been added to the launch's total yet.
        if (!gv->isGameOver) s.kills += gv->kills;
    }
    if (const Manager* m = Manager::instance) s.ducks = m->TOTAL_DUCK;
    return s;
}

} // namespace relvano
