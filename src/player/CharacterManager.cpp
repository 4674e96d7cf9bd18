#include "player/CharacterManager.h"

#include "core/GamePrefs.h"
#include "run/GameVars.h"
#include "engine/Runtime.h"
#include "player/Korvan.h"
#include "player/PlayerBuilder.h"

namespace relvano {

void CharacterManager::describe(eng::Describer& d) {
    d.field("CHAR_KIND", CHAR_KIND);
    d.field("charAddStats_atk", charAddStats_atk);
    d.field("charAddHp_hp", charAddHp_hp);
    d.field("charAddSpd_spd", charAddSpd_spd);
    d.field("nagChange", nagChange);
    d.op("USE_YELMA", &CharacterManager::USE_YELMA);
    d.op("USE_LOLA", &CharacterManager::USE_LOLA);
    d.op("USE_BOUNCER", &CharacterManager::USE_BOUNCER);
    d.op("USE_SAS", &CharacterManager::USE_SAS);
    d.op("LOAD_PREV_USED_CHARACTER", &CharacterManager::LOAD_PREV_USED_CHARACTER);
}

void CharacterManager::awake() {
    registerInstance();
}

void CharacterManager::LOAD_PREV_USED_CHARACTER() {
    use(CHAR_KIND);
}

void CharacterManager::use(int kind) {
    if (kind < 0 || kind > 3) kind = 0;
    if (CHAR_KIND != kind) nagChange = true;
    CHAR_KIND = kind;
    if (GameVars::instance)
        gamePrefs(runtime()).setInt(GameVars::instance->saveFileName + "save_character", kind);
    if (Korvan::instance) useCharacter(*Korvan::instance, kind);
}

} // namespace relvano
