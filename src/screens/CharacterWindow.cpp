// The character selection window, the screen role of the character choice (player/
// CharacterManager.h), kept beside the main menu it opens from and restarts: a slot per character, the
// highlight over the one in use, the large picture, name, description and bonuses of the one looked at, its
// buy button while it is not owned, and the badges of characters not looked at yet.
#include "player/CharacterManager.h"

#include "core/GamePrefs.h"
#include "core/SceneLinks.h"
#include "player/Upgrades.h"
#include "run/GameVars.h"
#include "run/Manager.h"
#include "screens/MainMenuManager.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace relvano {
namespace {

// std::to_chars without a precision writes the shortest text that reads back as the same float, so
// 2 shows as "2" and 0.5 as "0.5". It adds no terminating null, hence the string ends at r.ptr.
std::string numberText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The unsigned char parameter keeps std::tolower defined for bytes above 127. Preference keys are
// built from this result, so a change here would lose stored unlocks.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

constexpr float kPicturePop = 0.77f;

} // namespace

bool CharacterManager::indexOk(int i, const char* op) const {
    if (i >= 0 && i < kCount) return true;
    eng::Log::warning(std::string("characters: ") + op + ": no character " + std::to_string(i) + " (0 to 3)");
    return false;
}

// Ownership is read from the preferences on every call, under the slot prefix, the lower-cased
// saleName and "_unlocked". BUY writes the same key, so a character whose saleName changes reads
// as not owned. An index out of range gives false without a warning.
bool CharacterManager::isOwned(int i) const {
    if (i < 0 || i >= kCount) return false;
    const MainChar& c = mainCharacters[static_cast<std::size_t>(i)];
    return gamePrefs(runtime()).getInt(slot() + lower(c.saleName) + "_unlocked") != 0;
}

// Changes x alone, so the box keeps its height and depth. kind is used as an index unchecked and
// must be 0 to kCount - 1.
void CharacterManager::moveHighlight(int kind) {
    if (!selectedGreyBox) return;
    eng::Vec3 p = selectedGreyBox->transform().localPosition();
    p.x = mainCharacters[static_cast<std::size_t>(kind)].selectedPosX;
    selectedGreyBox->transform().setLocalPosition(p);
}

void CharacterManager::UpdateCharacterInfo(int i) {
    if (!indexOk(i, "UpdateCharacterInfo")) return;
    const MainChar& c = mainCharacters[static_cast<std::size_t>(i)];
    // The buy controls start hidden for whichever character is shown. SelectUpdateCharacter shows
    // them again for one not owned, so it has to call this method first.
    hide(buyButton);
    hide(amountGmObj);
    for (const MainChar& other : mainCharacters) {
        hide(other.selectedBox);
        hide(other.characterPicture);
    }
    show(c.characterPicture);
    show(c.selectedBox);
    setText(priceTxt, std::to_string(c.price));
    setText(stats_hp, "HP  +" + numberText(c.hp));
    setText(stats_atk, "MELEE ATK  +" + numberText(c.atk));
    setText(stats_speed, "SPEED  +" + numberText(c.speed));
    setText(description, c.desc);
    setText(characterNameTxt, upper(c.saleName));
}

void CharacterManager::SelectUpdateCharacter(int i) {
    if (!indexOk(i, "SelectUpdateCharacter")) return;
    UpdateCharacterInfo(i);
    selectedCharIndex = i;
    MainChar& c = mainCharacters[static_cast<std::size_t>(i)];
    // Looking at a character is enough to retire its badge, owned or not; the stored 1 keeps the
    // badge hidden at the next openWindow.
    if (c.notify) {
        hide(c.notify);
        gamePrefs(runtime()).setInt(slot() + "notifyChar" + std::to_string(i), 1);
    }
    if (isOwned(i)) {
        use(i);
        CHAR_KIND = i;
        if (i == 0) {
            hide(buyButton);
            hide(amountGmObj);
        }
    } else if (i != 0) {
        show(buyButton);
        show(amountGmObj);
    }
    if (isShown(screen)) runtime().audio.play("soundOpenWindow");
    // Both ends of the pop below come from picOrigSize, not from the present scale, so a pop cut
    // short here by the next choice cannot leave the picture small for good. With an original
    // width of 1 it springs from 0.77 back to 1.
    runtime().tweens.stopEverything();
    if (eng::SceneObject* pic = c.characterPicture) {
        const eng::Vec2 s = c.picOrigSize;
        pic->transform().setLocalScale({s.x * kPicturePop, s.y * kPicturePop, 1.f});
        eng::TweenOptions o;
        o.ease = eng::Ease::OutElastic;
        runtime().tweens.scaleTo(*pic, {s.x, s.y, 1.f}, 1.f, o);
    }
}

void CharacterManager::selectOwned(int kind) {
    // Character 0 passes without a stored unlock. Other kinds go through isOwned, which also turns
    // away indexes out of range before moveHighlight uses them.
    if (kind != 0 && !isOwned(kind)) return;
    use(kind);
    moveHighlight(kind);
    runtime().audio.play("soundPopUp");
}

void CharacterManager::BUY() {
    const int i = selectedCharIndex;
    if (i < 1 || i >= kCount) return; // Yelma is owned from the start
    if (isOwned(i)) {
        eng::Log::warning("characters: BUY: " + mainCharacters[static_cast<std::size_t>(i)].saleName +
                          " is owned already; nothing taken");
        return;
    }
    const MainChar& c = mainCharacters[static_cast<std::size_t>(i)];
    Manager* m = Manager::instance;
    // A balance equal to the price is enough: 500 ducks buy a character priced 500. With no
    // Manager the purchase is refused in the same way as with too few ducks.
    if (!m || m->TOTAL_DUCK < c.price) {
        if (Upgrades::instance) Upgrades::instance->warningNoMoney();
        return;
    }
    m->minusDuck(c.price);
    moveHighlight(i);
    use(i);
    hide(buyButton);
    hide(amountGmObj);
    gamePrefs(runtime()).setInt(slot() + lower(c.saleName) + "_unlocked", 1);
    runtime().audio.play("soundBuyShopCoins");
}

void CharacterManager::openWindow() {
    GameVars* gv = GameVars::instance;
    if (gv && gv->napindutNaUngStart) return;
    show(screen);
    // Cleared at each opening so that closeWindow restarts the menu just for a change made since
    // then.
    nagChange = false;
    UpdateCharacterInfo(CHAR_KIND);
    selectedCharIndex = CHAR_KIND;
    const eng::PrefsStore& prefs = gamePrefs(runtime());
    for (int i = 0; i < kCount; ++i)
        if (prefs.getInt(slot() + "notifyChar" + std::to_string(i)) == 1)
            hide(mainCharacters[static_cast<std::size_t>(i)].notify);
    runtime().audio.play("soundTabClick");
    moveHighlight(CHAR_KIND);
    if (Manager::instance) Manager::instance->hideBanner();
    if (MainMenuManager* menu = MainMenuManager::instance) {
        if (menu->zom1) runtime().tweens.stopByName(*menu->zom1, "mainMenu_zom1");
        if (menu->zom2) runtime().tweens.stopByName(*menu->zom2, "mainMenu_zom2");
    }
}

void CharacterManager::closeWindow() {
    hide(screen);
    runtime().audio.play("soundClose");
    // The menu starts over only to show a new character on its train.
    if (nagChange && MainMenuManager::instance) MainMenuManager::instance->startMainMenu();
}

} // namespace relvano
