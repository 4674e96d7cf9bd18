// The choice of playable character: which of the four is in use (CHAR_KIND) and the bonuses it
// brings, the USE_… operations that put a character on the player, and the selection window
// opened from the main menu — its slots, the information panel, the new-character badges and
// buying a character with ducks (src/screens/CharacterWindow.cpp).
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"
#include "engine/Math.h"

#include <array>
#include <string>

namespace eng {
class SceneObject;
}

namespace relvano {

// One character of the window: its price and bonuses (data/characters.json) and its slot's
// pictures (the scene's).
struct MainChar {
    float selectedPosX = 0.f; // local x of the highlight over this slot
    int price = 0;            // ducks
    eng::SceneObject* selectedBox = nullptr;
    eng::SceneObject* characterPicture = nullptr;
    eng::SceneObject* notify = nullptr; // the new-character badge
    eng::Vec2 picOrigSize{1.f, 1.f};    // the picture's scale at start
    float atk = 0.f;
    float hp = 0.f;
    float speed = 0.f;
    std::string saleName; // shown upper-cased; lower-cased it is the word of its ownership key
    std::string desc;
};

class CharacterManager final : public eng::Component, public eng::Instance<CharacterManager> {
    ENG_COMPONENT(CharacterManager)

public:
    static constexpr int kCount = 4;

    void describe(eng::Describer& d) override;
    void awake() override;
    void start() override;

    void USE_YELMA() { use(0); }
    void USE_LOLA() { use(1); }
    void USE_BOUNCER() { use(2); }
    void USE_SAS() { use(3); }
    void LOAD_PREV_USED_CHARACTER();

    // ---- the selection window (src/screens/CharacterWindow.cpp)
    void openWindow();
    void closeWindow();
    void SelectUpdateCharacter(int charIndex);
    void UpdateCharacterInfo(int charIndex);
    void select_yelma() { selectOwned(0); }
    void select_lola() { selectOwned(1); }
    void select_bouncer() { selectOwned(2); }
    void select_sas() { selectOwned(3); }
    void BUY();
    // Whether the save slot owns character i (S + lower(saleName) + "_unlocked" non-zero).
    bool isOwned(int charIndex) const;

    int CHAR_KIND = 0;
    // The chosen character's bonuses to melee attack, life and speed.
    float charAddStats_atk = 0.f;
    float charAddHp_hp = 0.f;
    float charAddSpd_spd = 0.f;
    // The chosen character changed while the selection window was open.
    bool nagChange = false;
    // The character shown in the information panel.
    int selectedCharIndex = 0;

    std::array<MainChar, kCount> mainCharacters{};
    eng::SceneObject* screen = nullptr;
    eng::SceneObject* selectedGreyBox = nullptr;
    eng::SceneObject* priceTxt = nullptr;
    eng::SceneObject* characterNameTxt = nullptr;
    eng::SceneObject* description = nullptr;
    eng::SceneObject* stats_atk = nullptr;
    eng::SceneObject* stats_hp = nullptr;
    eng::SceneObject* stats_speed = nullptr;
    eng::SceneObject* buyButton = nullptr;
    eng::SceneObject* amountGmObj = nullptr;

private:
    void use(int kind);
    void selectOwned(int kind);
    void moveHighlight(int kind);
    bool indexOk(int charIndex, const char* op) const;
    std::string slot() const;
};

} // namespace relvano
