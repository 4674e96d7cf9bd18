// The small behaviours that read the run or speak through the voice lines, so they sit above
// the subsystems rather than in core: the one-time objects (shown once, or
// enabled once after a delay) and the crowded-car scroller.
#include "run/EnableOnSeconds.h"
#include "run/MoveY.h"
#include "run/ShowOnce.h"

#include "audio/SoundZombyManager.h"
#include "core/GamePrefs.h"
#include "core/KelmoTools.h"
#include "persistence/StoredKeys.h"
#include "run/GameVars.h"

#include "engine/Runtime.h"

namespace relvano {
namespace {

// One-time objects remember themselves under the save slot followed by their own key.
std::string slotKey(const std::string& key) {
    return keyShowOnce(GameVars::instance ? GameVars::instance->saveFileName : std::string(), key);
}

} // namespace

// ---- showOnce ----

void showOnce::describe(eng::Describer& d) {
    d.field("save_key", save_key);
}

void showOnce::onEnable() {
    eng::PrefsStore& prefs = gamePrefs(runtime());
    const std::string key = slotKey(save_key);
    if (prefs.getInt(key) == 1)
        gameObject().setActive(false);
    else
        prefs.setInt(key, 1);
}

// ---- EnableOnSeconds ----

void EnableOnSeconds::describe(eng::Describer& d) {
    d.op("EnableMe", &EnableOnSeconds::EnableMe);
    d.field("sec", sec);
    d.field("willBeShownOnce", willBeShownOnce);
    d.field("save_key", save_key);
}

void EnableOnSeconds::onEnable() {
    if (willBeShownOnce) {
        eng::PrefsStore& prefs = gamePrefs(runtime());
        const std::string key = slotKey(save_key);
        if (prefs.getInt(key) == 1) {
            gameObject().setActive(false);
            return;
        }
        prefs.setInt(key, 1);
    }
    invoke("EnableMe", sec);
}

void EnableOnSeconds::EnableMe() {
    if (!gameObject().activeSelf()) gameObject().setActive(true);
}

// ---- MoveY ----

void MoveY::describe(eng::Describer& d) {
    d.field("mainSpeed", mainSpeed);
    d.field("isLocal", isLocal);
}

void MoveY::start() {
    myTransform = &transform();
}

void MoveY::onEnable() {
    kelmoTools::setTransformY(transform(), 171.f);
    if (SoundZombyManager::instance) SoundZombyManager::instance->playWagKangManulakMasikipNaNga();
}

void MoveY::fixedUpdate() {
    if (!myTransform) return;
    if (!isLocal) {
        kelmoTools::moveTransformY(*myTransform, mainSpeed);
        return;
    }
    eng::Vec3 p = myTransform->localPosition();
    p.y += mainSpeed;
    if (p.y >= 1400.f) p.y = -90.f;
    myTransform->setLocalPosition(p);
}

} // namespace relvano
