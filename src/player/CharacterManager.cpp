/*
 * Puts one of the four characters in use, stores that choice under the save slot's prefix and
 * copies the character's bonuses where others read them. The USE_ operations and
 * LOAD_PREV_USED_CHARACTER meet in use(), while start() only restores CHAR_KIND and refreshes the
 * window. The bonuses and the player's own setup therefore change only when use() runs.
 */
#include "player/CharacterManager.h"

#include "core/GamePrefs.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "player/Korvan.h"
#include "player/PlayerBuilder.h"
#include "run/GameVars.h"

namespace relvano {

void CharacterManager::describe(eng::Describer& d) {
    d.field("CHAR_KIND", CHAR_KIND);
    d.field("charAddStats_atk", charAddStats_atk);
    d.field("charAddHp_hp", charAddHp_hp);
    d.field("charAddSpd_spd", charAddSpd_spd);
    d.field("nagChange", nagChange);
    d.field("selectedCharIndex", selectedCharIndex);
    d.op("USE_YELMA", &CharacterManager::USE_YELMA);
    d.op("USE_LOLA", &CharacterManager::USE_LOLA);
    d.op("USE_BOUNCER", &CharacterManager::USE_BOUNCER);
    d.op("USE_SAS", &CharacterManager::USE_SAS);
    d.op("LOAD_PREV_USED_CHARACTER", &CharacterManager::LOAD_PREV_USED_CHARACTER);
    d.op("openWindow", &CharacterManager::openWindow);
    d.op("closeWindow", &CharacterManager::closeWindow);
    d.op("SelectUpdateCharacter", &CharacterManager::SelectUpdateCharacter);
    d.op("UpdateCharacterInfo", &CharacterManager::UpdateCharacterInfo);
    d.op("select_yelma", &CharacterManager::select_yelma);
    d.op("select_lola", &CharacterManager::select_lola);
    d.op("select_bouncer", &CharacterManager::select_bouncer);
    d.op("select_sas", &CharacterManager::select_sas);
    d.op("BUY", &CharacterManager::BUY);
    d.op("isOwned", &CharacterManager::isOwned);
}

void CharacterManager::awake() {
    registerInstance();
}

// Without GameVars the prefix is empty, so start() then reads and writes keys that belong to no
// slot.
std::string CharacterManager::slot() const {
    return GameVars::instance ? GameVars::instance->saveFileName : std::string();
}

// First activation: the stored character comes back, Yelma is owned from the start.
void CharacterManager::start() {
    registerInstance();
    eng::PrefsStore& prefs = gamePrefs(runtime());
    const std::string s = slot();
    int stored = prefs.getInt(s + "save_character");
    if (stored < 0 || stored >= kCount) {
        eng::Log::warning("characters: stored " + s + "save_character " + std::to_string(stored) +
                          " is no character (0 to 3); Yelma is used");
        stored = 0;
    }
    CHAR_KIND = stored;
    // Written only when it reads 0, so a non-zero value already stored is kept.
    if (prefs.getInt(s + "nanay_unlocked") == 0) prefs.setInt(s + "nanay_unlocked", 1);
    // Taken before the window update below, so it records the scale the scene gave each picture.
    for (MainChar& c : mainCharacters)
        if (c.characterPicture) c.picOrigSize = c.characterPicture->transform().localScale().xy();
    SelectUpdateCharacter(CHAR_KIND);
}

// Reapplies the current kind, so for a valid kind nagChange is left as it was.
void CharacterManager::LOAD_PREV_USED_CHARACTER() {
    use(CHAR_KIND);
}

// A kind outside 0 to 3 becomes 0, which keeps the array index below in range.
void CharacterManager::use(int kind) {
    if (kind < 0 || kind >= kCount) kind = 0;
    // Compared before CHAR_KIND is overwritten; after that the old and new kinds would always
    // match.
    if (CHAR_KIND != kind) nagChange = true;
    CHAR_KIND = kind;
    if (GameVars::instance)
        gamePrefs(runtime()).setInt(GameVars::instance->saveFileName + "save_character", kind);
    // Without a player in the scene the choice is still stored and the bonuses still set.
    if (Korvan::instance) useCharacter(*Korvan::instance, kind);
    const MainChar& c = mainCharacters[static_cast<std::size_t>(kind)];
    charAddSpd_spd = c.speed;
    charAddStats_atk = c.atk;
    charAddHp_hp = c.hp;
}

} // namespace relvano
