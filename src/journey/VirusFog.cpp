/*
 * Runs the fog cloud's waves and the small motion of its viruses. A wave starts in comeIn, which
 * puts the cloud at the right edge, shows the mask prompts and starts the repeating passenger
 * check. fixedUpdate then drifts it left until VirusFogFinish hides it, takes the mask off and may
 * schedule a second wave. fogIsSecondBatch carries the wave's number between these calls, and
 * reset drops everything still pending.
 */
#include "journey/VirusFog.h"

#include "core/ByNameCalls.h"
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "journey/Station.h"
#include "player/CharacterManager.h"
#include "player/Korvan.h"
#include "player/Upgrades.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Value.h"

#include <algorithm>
#include <cmath>

namespace relvano {

namespace {

bool shown(const eng::SceneObject* o) {
    return o && o->activeSelf();
}

// Without a manager the kind is 0, which is not the maskless one, so the mask prompts still apply.
int charKind() {
    return CharacterManager::instance ? CharacterManager::instance->CHAR_KIND : 0;
}

// The character who needs no mask.
constexpr int kMasklessKind = 3;

} // namespace

void VirusFog::describe(eng::Describer& d) {
    d.op("reset", &VirusFog::reset);
    d.op("SHOW_VIRUS_FOG", &VirusFog::SHOW_VIRUS_FOG);
    d.op("SHOW_VIRUS_FOG_SECOND_WAVE", &VirusFog::SHOW_VIRUS_FOG_SECOND_WAVE);
    d.op("VirusFogFinish", &VirusFog::VirusFogFinish);
    d.op("CheckForSurvivorsMakeItZomby", &VirusFog::CheckForSurvivorsMakeItZomby);
    d.field("fogSpeed", fogSpeed);
    d.field("fogIsSecondBatch", fogIsSecondBatch);
}

void VirusFog::SHOW_VIRUS_FOG() {
    // Cleared for a first wave only. The second wave leaves it set, which keeps VirusFogFinish
    // from scheduling a third.
    fogIsSecondBatch = false;
    comeIn();
}

void VirusFog::SHOW_VIRUS_FOG_SECOND_WAVE() {
    comeIn();
}

void VirusFog::comeIn() {
    if (!fog) return;
    if (!myTransform) myTransform = &fog->transform();
    const eng::Vec3 p = myTransform->position();
    myTransform->setPosition({kStartX, p.y, p.z});
    show(fog);
    Manager* m = Manager::instance;
    const bool unlocked = Upgrades::instance && Upgrades::instance->CheckIfMaskIsUnlock();
    const int masks = m ? m->mask_count : 0;
    if (charKind() != kMasklessKind && m) {
        // At most one of the two prompts is shown here: with the mask unlocked and 2 in stock the
        // button appears unless one is worn, while a locked mask or a stock of 0 gives the alert.
        if (!unlocked || masks <= 0) show(m->alertNoMaskGameObj);
        const bool wearing = GameVars::instance && GameVars::instance->IS_WEARING_MASK;
        if (unlocked && masks > 0 && !wearing) show(m->buttonUseMask);
    }
    // Drops the timer of a wave that is still running, so passengers are not checked twice per
    // interval.
    cancelInvoke("CheckForSurvivorsMakeItZomby");
    invokeRepeating("CheckForSurvivorsMakeItZomby", kPassengerCheck, kPassengerCheck);
}

void VirusFog::fixedUpdate() {
    GameVars* g = GameVars::instance;
    if (!g || !shown(fog) || g->stopGroundSpeed) return;
    if (Manager::instance && Manager::instance->gameIsPaused) return;
    if (!myTransform) myTransform = &fog->transform();
    const bool outside = Station::instance && Station::instance->CURRENT_STATION_NUM == kOutsideStation;
    // At the outside station a fogSpeed of -1 becomes -1.1; elsewhere it is used as it is.
    g->globalMoveX(*myTransform, outside ? 1.1f * fogSpeed : fogSpeed);
    if (myTransform->position().x <= kEndX) VirusFogFinish();
}

void VirusFog::CheckForSurvivorsMakeItZomby() {
    tagged_.clear();
    scene().findAllWithTag("survivor", tagged_);
    for (eng::SceneObject* o : tagged_) {
        // The limit is a world x drawn anew for each passenger at each check, so one standing at 8
        // may be passed over now and turned 1.2 seconds later.
        const float reach = kelmoTools::randomDecimal(7.f, 9.f);
        if (o->transform().position().x > reach) continue;
        eng::Value bitten;
        // Only a flag that reads as a true bool spares the passenger.
        if (eng::readByName(*o, byName::Survivor_nakagatNa, bitten) &&
            bitten.type == eng::Value::Type::Bool && bitten.b)
            continue;
        eng::sendByName(*o, byName::Survivor_TURN_TO_ZOMBY);
        if (kelmoTools::randomInt(1, 3) == 1 && GameVars::instance) ++GameVars::instance->survivorCount;
    }
}

void VirusFog::VirusFogFinish() {
    GameVars* g = GameVars::instance;
    if (g && g->isGameOver) return;
    hide(fog);
    if (g) {
        if (g->korvan) g->korvan->IlaglagAngMask();
        // With the flag cleared, a second wave offers the mask button again if masks are left.
        g->IS_WEARING_MASK = false;
    }
    if (Station* st = Station::instance) {
        // Stages count from 1 and records from 0: stage 3 reads record 2, and stage 0 is held at
        // record 0.
        const StationLevelProperties* r = st->record(std::max(st->stage_num - 1, 0));
        if (r && r->virusFogMultipleApearance && !fogIsSecondBatch) {
            fogIsSecondBatch = true;
            invoke("SHOW_VIRUS_FOG_SECOND_WAVE", static_cast<float>(r->virusFog2ndApearAfterSec));
        }
    }
    // Also stops between two waves; comeIn starts the check again for the second.
    cancelInvoke("CheckForSurvivorsMakeItZomby");
}

void VirusFog::reset() {
    hide(fog);
    cancelInvoke("SHOW_VIRUS_FOG");
    // A second wave still waiting would otherwise bring the cloud back after the reset.
    cancelInvoke("SHOW_VIRUS_FOG_SECOND_WAVE");
    cancelInvoke("CheckForSurvivorsMakeItZomby");
    fogIsSecondBatch = false;
}

// ---- one virus ----

void Virus::describe(eng::Describer& d) {
    d.field("circlingSpeed", circlingSpeed);
    d.field("widenessCirclingX", widenessCirclingX);
    d.field("widenessCirclingY", widenessCirclingY);
    d.field("angleRotation", angleRotation);
}

void Virus::onEnable() {
    eng::Transform& t = transform();
    const eng::Vec3 s = t.localScale();
    // Zero means the built scale is not recorded yet. Later enables start from the record: a base
    // of 0.5 gives 0.4 with k = 0.8, then 0.45 with k = 0.9, not 0.36.
    if (baseScaleX_ == 0.f) {
        baseScaleX_ = s.x;
        baseScaleY_ = s.y;
    }
    const float k = kelmoTools::randomDecimal(0.7f, 1.f);
    t.setLocalScale({baseScaleX_ * k, baseScaleY_ * k, s.z});
    randomSpeed = kelmoTools::randomDecimal(-1.f, 1.f);
    circlingSpeed = kelmoTools::randomDecimal(0.033f, 1.12f);
    widenessCirclingX = kelmoTools::randomDecimal(0.0012f, 0.0088f);
    widenessCirclingY = kelmoTools::randomDecimal(0.0012f, 0.0088f);
    angleRotation = static_cast<float>(kelmoTools::randomInt(0, 359));
}

void Virus::fixedUpdate() {
    angleRotation += circlingSpeed;
    constexpr float kDeg = 3.14159265358979f / 180.f;
    eng::Transform& t = transform();
    const eng::Vec3 p = t.localPosition();
    // The offset is added to the last position, so the ellipse's size depends on the speed too:
    // its half-width is about widenessCirclingX divided by the step in radians. A wideness of
    // 0.005 at 0.5 degrees a step gives about 0.57, and slower circling gives a wider path.
    t.setLocalPosition({p.x + widenessCirclingX * std::sin(angleRotation * kDeg),
                        p.y + widenessCirclingY * std::cos(angleRotation * kDeg), p.z});
}

} // namespace relvano
