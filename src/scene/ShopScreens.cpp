// The upgrade shop and the character selection window of the game scene: their panels, cards,
// popup, pull-out free-ducks panel and banners, wired into the shop, the character manager and
// the game manager, and the buttons that open them from the main menu and the game-over screen.
// Every button is an on-screen control ("shopGunFire5", "shopItemBuy3", "characterSlot2"), so
// the keyboard, scenario scripts and the bot press them as a finger does.
#include "scene/SceneBuilders.h"

#include "core/ButtonCalls.h"
#include "player/CharacterManager.h"
#include "player/Upgrades.h"
#include "run/GameVars.h"
#include "run/Manager.h"
#include "screens/MainMenuManager.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"

#include <string>

namespace relvano {
namespace {

using eng::Vec2;

constexpr eng::Color kInk{0.11f, 0.08f, 0.14f, 1.f};
constexpr eng::Color kCream{0.95f, 0.91f, 0.82f, 1.f};
constexpr eng::Color kGold{1.f, 0.85f, 0.3f, 1.f};
constexpr eng::Color kWarn{1.f, 0.35f, 0.28f, 1.f};
// Colours the backdrops of the popup and the character window, and the cover over the tucked-in
// free-ducks panel. At 0.65 opacity what lies behind stays visible.
constexpr eng::Color kDim{0.f, 0.f, 0.f, 0.65f};

// The pictures of each character's melee weapon on the bat's card, by kind.
constexpr const char* kMeleeArt[CharacterManager::kCount] = {"weapon_pamalo", "weapon_cane", "weapon_guitar",
                                                             "weapon_baton"};
// Used for both the slot and the large portrait. The order must match the characters in the game
// content and kSelect in buildCharacterWindow, as one index runs through all three.
constexpr const char* kCharacterArt[CharacterManager::kCount] = {"char_yelma_head", "char_lola_head",
                                                                 "char_bouncer_head", "char_sas_head"};
// Goes by item index, as kItemTitle does, so both must keep the order of shopItem::kNames. The
// title on a card comes from kItemTitle, not from the itemName in the table.
constexpr const char* kItemArt[shopItem::kCount] = {"icon_antidote",     "shop_vaccine",     "icon_healthbag",
                                                    "shop_health_meter", "icon_nightvision", "shop_medkit",
                                                    "icon_canon",        "shop_face_mask"};
constexpr const char* kItemTitle[shopItem::kCount] = {"ANTIDOTE",     "VACCINE",      "HEALTH BAG",
                                                      "HEALTH METER", "NIGHT VISION", "MEDIC KIT",
                                                      "CANNON DUCK",  "FACE MASK"};

// Makes the screens' objects in one call each. Every maker goes through node; rect and fill add
// the layout, and the picture, text and button makers build on those. It holds the scene by
// reference, so it must not outlive it; each build function makes its own on the stack.
class Kit final {
public:
    explicit Kit(eng::Scene& s) : scene_(s) {}

    eng::SceneObject& node(std::string_view name, eng::SceneObject* parent, bool shown = true) {
        return scene_.createObject(name, parent, shown);
    }

    // The position is local to the parent. Pivot is centred unless given; the free-ducks panel is
    // the one that passes another.
    eng::SceneObject& rect(std::string_view name, eng::SceneObject* parent, bool shown, Vec2 pos, Vec2 size,
                           Vec2 pivot = {0.5f, 0.5f}) {
        eng::SceneObject& o = node(name, parent, shown);
        eng::UiRect& r = o.addComponent<eng::UiRect>();
        r.sizeDelta = size;
        r.pivot = pivot;
        o.transform().setLocalPosition({pos.x, pos.y, 0.f});
        return o;
    }

    // Anchors at the parent's opposite corners with no extra size make the object exactly cover
    // its parent, whatever size that has. Card faces, dark backdrops and captions rely on it.
    eng::SceneObject& fill(std::string_view name, eng::SceneObject* parent, bool shown) {
        eng::SceneObject& o = node(name, parent, shown);
        eng::UiRect& r = o.addComponent<eng::UiRect>();
        r.anchorMin = {0.f, 0.f};
        r.anchorMax = {1.f, 1.f};
        r.sizeDelta = {0.f, 0.f};
        return o;
    }

    // Pictures ignore touches unless asked, so an icon or frame laid over a button does not
    // swallow its press. Buttons, full-screen backdrops and grey covers pass true.
    eng::UiImage& image(eng::SceneObject& o, std::string_view art, eng::Color color = eng::Color::white(),
                        bool takesTouches = false) {
        eng::UiImage& img = o.addComponent<eng::UiImage>();
        img.art = art;
        img.color = color;
        img.raycastTarget = takesTouches;
        return img;
    }

    eng::SceneObject& picture(std::string_view name, eng::SceneObject* parent, bool shown, Vec2 pos,
                              Vec2 size, std::string_view art, eng::Color color = eng::Color::white()) {
        eng::SceneObject& o = rect(name, parent, shown, pos, size);
        image(o, art, color);
        return o;
    }

    // Many callers pass an empty string and keep the returned object in a field of the shop or the
    // character manager, because the words depend on the state of the game.
    eng::SceneObject& text(std::string_view name, eng::SceneObject* parent, bool shown, Vec2 pos, Vec2 size,
                           std::string_view s, int fontSize, eng::Color color = eng::Color::white(),
                           eng::TextAlign align = eng::TextAlign::MiddleCenter) {
        eng::SceneObject& o = rect(name, parent, shown, pos, size);
        eng::UiText& t = o.addComponent<eng::UiText>();
        t.text = s;
        t.fontSize = fontSize;
        t.color = color;
        t.alignment = align;
        return o;
    }

    // A button of `control`: its click calls op on target, or the calls added to its ButtonCalls.
    eng::SceneObject& button(std::string_view name, eng::SceneObject* parent, bool shown, Vec2 pos, Vec2 size,
                             std::string_view art, std::string_view control, eng::SceneObject* target,
                             std::string_view op) {
        eng::SceneObject& o = rect(name, parent, shown, pos, size);
        image(o, art, eng::Color::white(), true);
        eng::UiButton& b = o.addComponent<eng::UiButton>();
        b.setTarget(target);
        b.setControl(control);
        b.onClick = op;
        // Declares the same name that setControl gave the button, so that input can press it by
        // name. Names must therefore be unique, which is why the cards append their number.
        scene_.runtime().input.declareControl(control);
        return o;
    }

    // A button whose click makes calls with arguments.
    ButtonCalls& callsButton(eng::SceneObject*& out, std::string_view name, eng::SceneObject* parent,
                             bool shown, Vec2 pos, Vec2 size, std::string_view art,
                             std::string_view control) {
        // There is no target, and the operation is "fire": the click is meant for the ButtonCalls
        // added to this same object just below.
        eng::SceneObject& o = button(name, parent, shown, pos, size, art, control, nullptr, "fire");
        // The button goes out through the parameter because the return value is the ButtonCalls,
        // which lets callers chain add at once and still have the object for a caption or a
        // further call.
        out = &o;
        return o.addComponent<ButtonCalls>();
    }

    // The text is a child that fills the button, so it moves, hides and shows with it. It carries
    // no picture of its own.
    void caption(eng::SceneObject& button, std::string_view s, int fontSize, eng::Color color = kInk) {
        eng::SceneObject& o = fill(button.name() + "Text", &button, true);
        eng::UiText& t = o.addComponent<eng::UiText>();
        t.text = s;
        t.fontSize = fontSize;
        t.color = color;
        t.alignment = eng::TextAlign::MiddleCenter;
    }

private:
    eng::Scene& scene_;
};

// The kind number for a card's magazine track: 4 if either flag is set, otherwise 2. The damage
// buttons pass 1 for the bat and 3 for the other weapons, so the four numbers stay distinct. They
// have to agree with what the shop's setKindOfGunUpgrade and AdsSetKindOfGunUpgrde expect.
int magKind(const UpgradeGunProperties& e) {
    return e.changeMagTxtToLoad || e.isBombWeps ? 4 : 2;
}

// Builds one card with two faces, locked and unlocked, of which one is shown, and stores both in
// the shop's record for that weapon. gunUpgrade must already hold its entries and must not grow
// meanwhile, as the function keeps a reference into it. The spec may be null; the title then falls
// back to WeaponName, as it does for an empty screen name.
void buildWeaponCard(Kit& k, Upgrades& shop, eng::SceneObject& page, std::size_t i, const WeaponSpecs* spec) {
    UpgradeGunProperties& e = shop.gunUpgrade[i];
    eng::SceneObject& shopObj = shop.gameObject();
    constexpr int kColumns = 6;
    // Six columns 205 apart, centred on the page, with rows 188 apart going down. Card 7 is in
    // column 1 of row 1, so x is -512.5 + 205 = -307.5 and y is 158 - 188 = -30. The row relies on
    // integer division taking place before the cast.
    const float x = -512.5f + 205.f * static_cast<float>(i % kColumns);
    const float y = 158.f - 188.f * static_cast<float>(i / kColumns);
    const std::string n = std::to_string(i);
    eng::SceneObject& card = k.rect("weaponCard" + n, &page, true, {x, y}, {198.f, 184.f});
    const std::string title = spec && !spec->screenName.empty() ? spec->screenName : e.WeaponName;
    // The picture is found by the table's WeaponName, not by the title, so changing the screen
    // name leaves the art alone while renaming the weapon needs art to match.
    const std::string art = "weapon_" + e.WeaponName;

    // The two faces start from opposite values of isLock, so exactly one is visible. Unlocking a
    // weapon later means switching both.
    e.lockWindow = &k.fill("lockWindow", &card, e.isLock);
    k.image(*e.lockWindow, "shop_card_locked");
    // The same art as on the open card, but coloured black at 0.75 opacity, so the locked weapon
    // shows as a dark shape.
    k.picture("weaponPicture", e.lockWindow, true, {0.f, 22.f}, {120.f, 64.f}, art, {0.f, 0.f, 0.f, 0.75f});
    k.picture("lockIcon", e.lockWindow, true, {0.f, 22.f}, {40.f, 48.f}, "shop_lock");
    k.text("weaponName", e.lockWindow, true, {0.f, 70.f}, {190.f, 28.f}, title, 18, kCream);
    e.stationNameUnlockLocation = &k.text("stationNameUnlockLocation", e.lockWindow, true, {0.f, -50.f},
                                          {190.f, 44.f}, e.locationToUnlock, 16, kGold);
    k.text("foundAt", e.lockWindow, true, {0.f, -26.f}, {190.f, 20.f}, "FOUND AT", 13, kCream);

    e.unlockWindow = &k.fill("unlockWindow", &card, !e.isLock);
    eng::SceneObject* w = e.unlockWindow;
    k.image(*w, "shop_card");
    // The bat's card holds one picture per character at the same spot, with character 0's shown
    // first. They are appended in character order, so an index into meeleeWeapons is a character's
    // number; building the shop twice would append a second set and break that.
    if (i == 0) {
        for (int c = 0; c < CharacterManager::kCount; ++c)
            shop.meeleeWeapons.push_back(&k.picture("meleeWeapon" + std::to_string(c), w, c == 0, {0.f, 28.f},
                                                    {120.f, 56.f}, kMeleeArt[c]));
    } else {
        k.picture("weaponPicture", w, true, {0.f, 28.f}, {120.f, 56.f}, art);
    }
    k.text("weaponName", w, true, {-10.f, 72.f}, {170.f, 26.f}, title, 17, kCream);
    // The bat has no magazine: its card has only the damage track.
    const bool bat = i == 0;
    if (!bat)
        k.text("LOAD_VAL_txt", w, true, {-36.f, -22.f}, {112.f, 24.f}, "", 15, kCream,
               eng::TextAlign::MiddleLeft);
    // Starts empty, like the magazine text above. No pointer to either is stored in the card's
    // record here, unlike the faces and the tick.
    k.text("DAMAGE_VAL_txt", w, true, {-36.f, -58.f}, {112.f, 24.f}, "", 15, kCream,
           eng::TextAlign::MiddleLeft);

    if (!bat) {
        // The button makes two calls, first the popup for this card and then the track to upgrade.
        // Pressing it on card 3 calls showPopupGun with 3 and setKindOfGunUpgrade with 2 or 4. The
        // popup's confirm button names neither, so both calls are needed.
        eng::SceneObject* mag = nullptr;
        k.callsButton(mag, "UpgradeMag", w, true, {68.f, -22.f}, {52.f, 30.f}, "btn_generic",
                      "shopGunMag" + n)
            .add(shopObj, "showPopupGun", {eng::Value::of(static_cast<int>(i))});
        mag->getComponent<ButtonCalls>()->add(shopObj, "setKindOfGunUpgrade", {eng::Value::of(magKind(e))});
        k.caption(*mag, "+", 22);
    }
    eng::SceneObject* fire = nullptr;
    k.callsButton(fire, "UpgradeFireP", w, true, {68.f, -58.f}, {52.f, 30.f}, "btn_generic",
                  "shopGunFire" + n)
        .add(shopObj, "showPopupGun", {eng::Value::of(static_cast<int>(i))});
    // The track number is the only difference from the magazine button's pair of calls: 1 on the
    // bat's card, 3 on the others.
    fire->getComponent<ButtonCalls>()->add(shopObj, "setKindOfGunUpgrade", {eng::Value::of(bat ? 1 : 3)});
    k.caption(*fire, "+", 22);
    // Grey covers over the buttons while the ducks fall short; they take the touches.
    if (!bat)
        k.image(k.rect("buttonGreyDisabled_M", w, false, {68.f, -22.f}, {52.f, 30.f}), "shop_grey_cover",
                eng::Color::white(), true);
    // Has the same place and size as the damage button and is created after it, so it lies on top.
    // If the button is moved, this cover has to move with it.
    k.image(k.rect("buttonGreyDisabled_D", w, false, {68.f, -58.f}, {52.f, 30.f}), "shop_grey_cover",
            eng::Color::white(), true);
    // Offers of a free upgrade for a rewarded advert, beside each track.
    if (!bat) {
        // Starts hidden. It sends the same card index and kind numbers as the "+" button, but
        // through the shop's separate advert calls, so it does not open the popup.
        eng::SceneObject* vidMag = nullptr;
        k.callsButton(vidMag, "watchVidMag", w, false, {26.f, -22.f}, {30.f, 26.f}, "btn_video",
                      "shopGunVidMag" + n)
            .add(shopObj, "SetKindWepIndexForAds", {eng::Value::of(static_cast<int>(i))});
        vidMag->getComponent<ButtonCalls>()->add(shopObj, "AdsSetKindOfGunUpgrde",
                                                 {eng::Value::of(magKind(e))});
    }
    // The damage track's offer is built for the bat as well, hence the choice between 1 and 3.
    eng::SceneObject* vidDmg = nullptr;
    k.callsButton(vidDmg, "watchVidDmg", w, false, {26.f, -58.f}, {30.f, 26.f}, "btn_video",
                  "shopGunVidDmg" + n)
        .add(shopObj, "SetKindWepIndexForAds", {eng::Value::of(static_cast<int>(i))});
    vidDmg->getComponent<ButtonCalls>()->add(shopObj, "AdsSetKindOfGunUpgrde", {eng::Value::of(bat ? 1 : 3)});

    // Because of this return, card 0's checkBox field is never set here.
    if (bat) return; // the bat is always at hand
    eng::SceneObject* box = nullptr;
    k.callsButton(box, "checkBoxFrame", w, true, {78.f, 72.f}, {30.f, 30.f}, "shop_checkbox",
                  "shopGunCheck" + n)
        .add(shopObj, "ENABLE_DISABLE__CHECK_BUTTON", {eng::Value::of(static_cast<int>(i))});
    // The frame is the button and this tick is its child. The tick takes no touches, so a press on
    // it still reaches the frame. The field points at the tick, which starts shown or hidden by
    // isEnable.
    e.checkBox = &k.picture("checkBox", box, e.isEnable, {0.f, 2.f}, {30.f, 30.f}, "shop_check");
}

// Control names and call arguments count items from 1, while the vector counts from 0: index 2 is
// slot 3, with the control "shopItemBuy3" and the call BUY_ITEM with 3. Weapon cards pass their
// index as it is, so the two must not be mixed.
void buildItemCard(Kit& k, Upgrades& shop, eng::SceneObject& page, std::size_t i) {
    UpgradeItemProperties& it = shop.itemUpgrade[i];
    eng::SceneObject& shopObj = shop.gameObject();
    const int slot = static_cast<int>(i) + 1;
    const std::string n = std::to_string(slot);
    // Four columns 310 apart and rows 280 apart. Index 5 is in column 1 of row 1, so x is -465 +
    // 310 = -155 and y is 110 - 280 = -170.
    const float x = -465.f + 310.f * static_cast<float>(i % 4);
    const float y = 110.f - 280.f * static_cast<float>(i / 4);
    eng::SceneObject& card = k.rect("itemCard" + n, &page, true, {x, y}, {296.f, 264.f});
    // The art and title arrays have kCount entries; a card beyond them gets the stand-by picture
    // and title instead of reading past the end.
    const char* art = i < shopItem::kCount ? kItemArt[i] : "icon_duck";
    const char* title = i < shopItem::kCount ? kItemTitle[i] : "ITEM";

    // As on the weapon cards, the two faces start from opposite values of isLock, and both are
    // kept in the item's record.
    it.lockWindow = &k.fill("lockWindow", &card, it.isLock);
    k.image(*it.lockWindow, "shop_card_locked");
    k.picture("itemPicture", it.lockWindow, true, {0.f, 40.f}, {96.f, 96.f}, art, {0.25f, 0.25f, 0.3f, 1.f});
    k.picture("lockIcon", it.lockWindow, true, {0.f, 40.f}, {44.f, 52.f}, "shop_lock");
    k.text("itemName", it.lockWindow, true, {0.f, 108.f}, {280.f, 30.f}, title, 20, kCream);
    eng::SceneObject* unlock = nullptr;
    k.callsButton(unlock, "unlockButton", it.lockWindow, true, {0.f, -96.f}, {180.f, 48.f}, "btn_generic",
                  "shopItemUnlock" + n)
        .add(shopObj, "UNLOCK_ITEM", {eng::Value::of(slot)});
    k.caption(*unlock, "UNLOCK", 22);
    it.unlockButton = unlock;
    // Lies exactly over the unlock button and takes its touches when shown, so showing it is
    // enough to block the press.
    it.greyUnlockBtn = &k.rect("greyUnlockBtn", it.lockWindow, false, {0.f, -96.f}, {180.f, 48.f});
    k.image(*it.greyUnlockBtn, "shop_grey_cover", eng::Color::white(), true);

    it.unlockWindow = &k.fill("unlockWindow", &card, !it.isLock);
    k.image(*it.unlockWindow, "shop_card");
    k.picture("itemPicture", it.unlockWindow, true, {0.f, 40.f}, {96.f, 96.f}, art);
    k.text("itemName", it.unlockWindow, true, {0.f, 108.f}, {280.f, 30.f}, title, 20, kCream);
    // One field for both kinds of item. The LEVEL caption beneath it is added only for an item
    // upgraded by level.
    it.Label1 = &k.text("Label1", it.unlockWindow, true, {96.f, 74.f}, {90.f, 30.f}, "", 20, kGold);
    if (!it.styleIsBuying)
        k.text("levelCaption", it.unlockWindow, true, {96.f, 52.f}, {90.f, 20.f}, "LEVEL", 13, kCream);
    eng::SceneObject* buy = nullptr;
    // styleIsBuying picks the object's name, the control, the call and the caption together. For
    // slot 1 that gives "shopItemBuy1" with BUY_ITEM, or "shopItemUpgrade1" with UPGRADE_ITEM.
    // Changing the flag in the shop's table therefore also changes the control name that scripts
    // and the bot have to press.
    k.callsButton(buy, it.styleIsBuying ? "buyButton" : "upgradeButton", it.unlockWindow, true, {0.f, -96.f},
                  {180.f, 48.f}, "btn_generic", (it.styleIsBuying ? "shopItemBuy" : "shopItemUpgrade") + n)
        .add(shopObj, it.styleIsBuying ? "BUY_ITEM" : "UPGRADE_ITEM", {eng::Value::of(slot)});
    k.caption(*buy, it.styleIsBuying ? "BUY" : "UPGRADE", 22);
    // Holds the button for both kinds, so on an item bought by count this field is the buy button.
    it.upgradeButton = buy;
    it.greyButtonDisable = &k.rect("greyButtonDisable", it.unlockWindow, false, {0.f, -96.f}, {180.f, 48.f});
    k.image(*it.greyButtonDisable, "shop_grey_cover", eng::Color::white(), true);
    // Only an item upgraded by level has a last level to reach, so only that kind gets this text.
    if (!it.styleIsBuying)
        k.text("maxText", it.unlockWindow, true, {0.f, -40.f}, {200.f, 30.f}, "", 20, kGold);

    // The price sits on the card itself: the unlock price while locked, the next one after.
    eng::SceneObject& price = k.rect("priceBox", &card, true, {0.f, -46.f}, {160.f, 36.f});
    k.image(price, "shop_price_tag");
    k.picture("duckIcon", &price, true, {-52.f, 0.f}, {28.f, 28.f}, "icon_duck");
    it.amountTxt = &k.text("amountTxt", &price, true, {14.f, 0.f}, {110.f, 32.f}, "", 22, kInk);
}

// The panel is 210 wide with its right edge at -620, so it spans -830 to -620. The shop's pages
// are 1280 wide and begin at -640, which leaves a strip of 20 and the tab within them until the
// panel is pulled out.
void buildFreeDucksPanel(Kit& k, Upgrades& shop, eng::SceneObject& screen) {
    eng::SceneObject& shopObj = shop.gameObject();
    // Pivot at its right edge: tucked in only the pull tab shows; pulled out the panel does.
    shop.librengDuckContainer =
        &k.rect("librengDuckContainer", &screen, true, {-620.f, -40.f}, {210.f, 300.f}, {1.f, 0.5f});
    eng::SceneObject* panel = shop.librengDuckContainer;
    k.image(*panel, "shop_free_ducks_panel");
    k.text("freeDucksTitle", panel, true, {0.f, 110.f}, {200.f, 40.f}, "FREE DUCKS", 22, kGold);
    k.picture("freeDucksIcon", panel, true, {0.f, 40.f}, {80.f, 80.f}, "icon_duck");
    // The amount here is a fixed starting text, equal to the default of freeDucksVal in ShopDef.
    // It does not follow the table by itself; the shop gets the object so the text can be
    // replaced.
    shop.freeDucksValTxt =
        &k.text("freeDucksValTxt", panel, true, {0.f, -22.f}, {200.f, 40.f}, "+500", 30, kCream);
    eng::SceneObject& watch = k.button("watchFreeDucks", panel, true, {0.f, -84.f}, {170.f, 50.f},
                                       "btn_generic", "shopFreeDucksWatch", &shopObj, "ShowFreeDucksAds");
    k.caption(watch, "WATCH VIDEO", 18);
    eng::SceneObject& back = k.button("balikButton", panel, true, {-14.f, 136.f}, {36.f, 30.f}, "shop_arrow",
                                      "shopFreeDucksBack", &shopObj, "balik");
    // Mirrors the arrow picture, so that the one drawing also serves for the way back.
    back.transform().setLocalScale({-1.f, 1.f, 1.f});
    // Dims the tucked-in panel so it reads as closed; gone while it is out.
    shop.dimHarangFreeAds = &k.fill("dimHarangFreeAds", panel, true);
    // Created after the panel's contents, so it darkens them, and before the pull tab, so the tab
    // stays bright. It takes no touches, so it does not block the tab or the buttons.
    k.image(*shop.dimHarangFreeAds, "black", kDim);
    shop.buttonHatak = &k.button("buttonHatak", panel, true, {127.f, 0.f}, {48.f, 120.f}, "shop_pull_tab",
                                 "shopFreeDucks", &shopObj, "hilaUngFreeVids");
    shop.freeDucksArrowTutorial =
        &k.picture("freeDucksArrowTutorial", &screen, false, {-540.f, 60.f}, {70.f, 50.f}, "shop_arrow");
    // Turns the shared arrow picture by a quarter. The pointer is a child of the screen, not of
    // the panel, so it stays put when the panel slides, and it starts hidden.
    shop.freeDucksArrowTutorial->transform().setLocalRotation(-90.f);
}

// One popup serves every weapon card. Its texts start empty and their objects go into
// popUpScreenGun, so the shop can fill them for the card and track that were pressed.
void buildPopup(Kit& k, Upgrades& shop, eng::SceneObject& screen) {
    eng::SceneObject& shopObj = shop.gameObject();
    PopUpScreenGun& p = shop.popUpScreenGun;
    p.screen = &k.fill("popUpScreenGun", &screen, false);
    // The backdrop covers the whole shop and takes touches, so no card or tab beneath can be
    // pressed while the popup is open.
    k.image(*p.screen, "black", kDim, true);
    eng::SceneObject& panel = k.rect("popupPanel", p.screen, true, {0.f, 0.f}, {600.f, 380.f});
    k.image(panel, "panel");
    p.label = &k.text("label", &panel, true, {0.f, 140.f}, {560.f, 44.f}, "", 34, kGold);
    p.levelTxt = &k.text("levelTxt", &panel, true, {0.f, 98.f}, {560.f, 30.f}, "", 22, kCream);
    p.desc = &k.text("desc", &panel, true, {0.f, 62.f}, {560.f, 30.f}, "", 18, kCream);
    p.currentVal = &k.text("currentVal", &panel, true, {-150.f, 6.f}, {160.f, 56.f}, "", 44, kCream);
    k.picture("arrow", &panel, true, {0.f, 6.f}, {70.f, 44.f}, "shop_arrow");
    p.plusVal = &k.text("plusVal", &panel, true, {150.f, 6.f}, {160.f, 56.f}, "", 44, kGold);
    p.willBeAddedValTxt =
        &k.text("willBeAddedValTxt", &panel, true, {150.f, -36.f}, {160.f, 28.f}, "", 20, kGold);
    eng::SceneObject* confirm = nullptr;
    // The call carries no weapon and no track, only false. What gets upgraded rests on the
    // showPopupGun and setKindOfGunUpgrade calls that the card's button made earlier.
    k.callsButton(confirm, "confirmUpgrade", &panel, true, {0.f, -118.f}, {240.f, 64.f}, "btn_generic",
                  "shopPopupConfirm")
        .add(shopObj, "UPGRADE_GUN", {eng::Value::of(false)});
    k.picture("duckIcon", confirm, true, {-76.f, 0.f}, {36.f, 36.f}, "icon_duck");
    p.buttonDuckCostTxt =
        &k.text("buttonDuckCostTxt", confirm, true, {18.f, 0.f}, {150.f, 50.f}, "", 28, kInk);
    eng::SceneObject& close = k.button("closePopup", &panel, true, {270.f, 160.f}, {56.f, 56.f}, "btn_close",
                                       "shopPopupClose", &shopObj, "hidePopupGun");
    (void)close;
}

} // namespace

// Builds the whole shop, hidden. The shop's gunUpgrade and itemUpgrade must be filled beforehand,
// since the number of cards and their first look come from them. The order of creation is the
// order of drawing, so moving a block can put it behind another.
void buildShopScreen(eng::Scene& scene, eng::SceneObject& canvas, const GameContent& content, Manager& mgr,
                     Upgrades& shop, MainMenuManager& menu) {
    Kit k(scene);
    eng::SceneObject& shopObj = shop.gameObject();
    eng::SceneObject& mgrObj = mgr.gameObject();

    mgr.upgradeScreen = &k.fill("upgradeScreen", &canvas, false);
    // The game manager and the main menu hold the same object, so a change made through one is
    // seen by the other.
    menu.upgradeScreen = mgr.upgradeScreen;
    eng::SceneObject* screen = mgr.upgradeScreen;
    // The background takes touches, so the menu or game-over screen behind the shop cannot be
    // pressed through it.
    k.image(*screen, "shop_bg", eng::Color::white(), true);
    k.text("shopTitle", screen, true, {-500.f, 318.f}, {260.f, 60.f}, "SHOP", 44, kGold);

    // The tabs, each over its highlight.
    shop.lightWeaponTab =
        &k.picture("lightWeaponTab", screen, true, {-150.f, 314.f}, {250.f, 76.f}, "shop_tab_light");
    shop.lightItemTab =
        &k.picture("lightItemTab", screen, true, {110.f, 314.f}, {250.f, 76.f}, "shop_tab_light");
    shop.tabWeapon = &k.button("tabWeapon", screen, true, {-150.f, 314.f}, {220.f, 60.f}, "shop_tab",
                               "shopTabWeapons", &shopObj, "SHOW_WEAPON_TAB");
    shop.tabWeaponTxt =
        &k.text("tabWeaponTxt", shop.tabWeapon, true, {0.f, 0.f}, {220.f, 60.f}, "WEAPONS", 26, kInk);
    shop.tabItems = &k.button("tabItems", screen, true, {110.f, 314.f}, {220.f, 60.f}, "shop_tab",
                              "shopTabItems", &shopObj, "SHOW_ITEM_TAB");
    shop.tabItemsTxt =
        &k.text("tabItemsTxt", shop.tabItems, true, {0.f, 0.f}, {220.f, 60.f}, "ITEMS", 26, kInk);

    eng::SceneObject& total = k.rect("duckTotal", screen, true, {440.f, 316.f}, {220.f, 56.f});
    k.image(total, "shop_price_tag");
    k.picture("duckIcon", &total, true, {-78.f, 0.f}, {40.f, 40.f}, "icon_duck");
    shop.totalDuckText = &k.text("totalDuckText", &total, true, {18.f, 0.f}, {160.f, 50.f}, "0", 28, kInk);
    // Closing goes to the game manager rather than the shop, as the manager holds the screen and
    // its showUpgradeScreen is what the game-over button calls.
    k.button("closeShop", screen, true, {600.f, 316.f}, {60.f, 60.f}, "btn_close", "shopClose", &mgrObj,
             "closeUpgradeScreen");

    // Both pages occupy the same area, so only one may be visible at a time; the items page is the
    // one that starts shown. The shift of 40 down leaves room for the tabs.
    shop.weaponScreen = &k.rect("weaponScreen", screen, false, {0.f, -40.f}, {1280.f, 600.f});
    shop.itemScreen = &k.rect("itemScreen", screen, true, {0.f, -40.f}, {1280.f, 600.f});
    for (std::size_t i = 0; i < shop.gunUpgrade.size(); ++i) {
        // Card i belongs to catalogue entry i + 1 (the main handgun has none), card 0 to the bat.
        const std::size_t entry = i == 0 ? 0 : i + 1;
        // A card past the end of the catalogue gets a null spec rather than a bad read, and is
        // then titled by its WeaponName.
        const WeaponSpecs* spec =
            entry < content.weapons.weapons.size() ? &content.weapons.weapons[entry] : nullptr;
        buildWeaponCard(k, shop, *shop.weaponScreen, i, spec);
    }
    for (std::size_t i = 0; i < shop.itemUpgrade.size(); ++i)
        buildItemCard(k, shop, *shop.itemScreen, i);
    // These two rects have no picture and draw nothing; they are made to fill the shop's two
    // container fields, one under each page so that it hides with it.
    shop.weaponMaskContainer =
        &k.rect("weaponMaskContainer", shop.weaponScreen, true, {0.f, 0.f}, {10.f, 10.f});
    shop.itemMaskContainer = &k.rect("itemMaskContainer", shop.itemScreen, true, {0.f, 0.f}, {10.f, 10.f});

    buildFreeDucksPanel(k, shop, *screen);
    // Built after the free-ducks panel and both pages, so its backdrop covers all of them.
    buildPopup(k, shop, *screen);

    // Banners on the canvas itself, so the character window shows them too.
    shop.warningNoMoneyText = &k.rect("warningNoMoneyText", &canvas, false, {0.f, 200.f}, {560.f, 80.f});
    k.image(*shop.warningNoMoneyText, "shop_banner_warning");
    k.text("warningText", shop.warningNoMoneyText, true, {0.f, 0.f}, {540.f, 70.f}, "NOT ENOUGH DUCKS!", 34,
           kCream);
    // Shares the warning banner's place and size. Being created later, it would hide the warning
    // if both were shown at once.
    shop.rewardNotify = &k.rect("rewardNotify", &canvas, false, {0.f, 200.f}, {560.f, 80.f});
    k.image(*shop.rewardNotify, "shop_banner_reward");
    shop.rewardTextVal =
        &k.text("rewardTextVal", shop.rewardNotify, true, {0.f, 0.f}, {540.f, 70.f}, "", 36, kInk);
    // Sits 60 lower than the banners. It is plain text without a picture behind it, and its words
    // are set later.
    shop.warningWepsLessThan3Text =
        &k.text("warningWepsLessThan3Text", &canvas, false, {0.f, 140.f}, {700.f, 50.f}, "", 26, kWarn);
}

// Copies the characters from the game content into the manager and gives each its slot, badge and
// portrait. The name, description and stats objects exist once and start empty, to be filled for
// whichever character is looked at.
void buildCharacterWindow(eng::Scene& scene, eng::SceneObject& canvas, const GameContent& content,
                          CharacterManager& chars) {
    Kit k(scene);
    eng::SceneObject& charObj = chars.gameObject();
    chars.screen = &k.fill("characterScreen", &canvas, false);
    k.image(*chars.screen, "black", kDim, true);
    eng::SceneObject& panel = k.rect("characterPanel", chars.screen, true, {0.f, 0.f}, {1120.f, 640.f});
    k.image(panel, "panel");
    k.text("characterTitle", &panel, true, {0.f, 284.f}, {600.f, 50.f}, "CHOOSE YOUR CHARACTER", 34, kGold);
    k.button("closeCharacters", &panel, true, {520.f, 280.f}, {60.f, 60.f}, "btn_close", "characterClose",
             &charObj, "closeWindow");

    // Created before the slots, so it lies behind them. At 220 by 200 against a slot's 190 by 170,
    // it shows as a rim of 15 on each side.
    chars.selectedGreyBox =
        &k.picture("selectedGreyBox", &panel, true, {0.f, 140.f}, {220.f, 200.f}, "char_slot_highlight");
    // The operation each slot calls on the character manager, in the same order as the characters.
    constexpr const char* kSelect[CharacterManager::kCount] = {"select_yelma", "select_lola",
                                                               "select_bouncer", "select_sas"};
    for (int i = 0; i < CharacterManager::kCount; ++i) {
        MainChar& c = chars.mainCharacters[static_cast<std::size_t>(i)];
        // Copies the whole record, so it has to come before the object fields set below, which it
        // would otherwise overwrite. The slot's position, selectedPosX, is also read from this
        // copy. Content and manager both need kCount entries, as the index is not checked.
        c = content.characters.characters[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(i);
        eng::SceneObject* slot = nullptr;
        ButtonCalls& calls = k.callsButton(slot, "characterSlot" + n, &panel, true, {c.selectedPosX, 140.f},
                                           {190.f, 170.f}, "char_slot", "characterSlot" + n);
        // Each slot makes two calls, one with the number and one of its own. Slot 2 calls
        // SelectUpdateCharacter with 2 and then select_bouncer.
        calls.add(charObj, "SelectUpdateCharacter", {eng::Value::of(i)});
        calls.add(charObj, kSelect[i]);
        k.picture("slotPicture", slot, true, {0.f, 8.f}, {120.f, 130.f}, kCharacterArt[i]);
        // The frame starts hidden and the alert badge below starts shown on every slot, so the
        // manager has to hide the badges that do not apply.
        c.selectedBox = &k.picture("selectedBox", slot, false, {0.f, 0.f}, {190.f, 170.f}, "char_slot_frame");
        c.notify = &k.picture("notify", slot, true, {80.f, 70.f}, {36.f, 36.f}, "badge_alert");
        // A child of the panel, not of the slot. The portraits of all the characters share one
        // place and start hidden, so only one should be shown at a time.
        c.characterPicture = &k.picture("characterPicture" + n, &panel, false, {-380.f, -130.f},
                                        {220.f, 240.f}, kCharacterArt[i]);
    }
    chars.characterNameTxt = &k.text("characterNameTxt", &panel, true, {40.f, 10.f}, {520.f, 50.f}, "", 40,
                                     kGold, eng::TextAlign::MiddleLeft);
    chars.description = &k.text("description", &panel, true, {40.f, -50.f}, {520.f, 70.f}, "", 18, kCream,
                                eng::TextAlign::UpperLeft);
    chars.stats_hp = &k.text("stats_hp", &panel, true, {40.f, -120.f}, {520.f, 30.f}, "", 22, kCream,
                             eng::TextAlign::MiddleLeft);
    chars.stats_atk = &k.text("stats_atk", &panel, true, {40.f, -156.f}, {520.f, 30.f}, "", 22, kCream,
                              eng::TextAlign::MiddleLeft);
    chars.stats_speed = &k.text("stats_speed", &panel, true, {40.f, -192.f}, {520.f, 30.f}, "", 22, kCream,
                                eng::TextAlign::MiddleLeft);
    // The price tag and the buy button beneath it both start hidden, and they are separate
    // objects, so each has to be shown and hidden on its own.
    chars.amountGmObj = &k.rect("amountGmObj", &panel, false, {380.f, -110.f}, {200.f, 50.f});
    k.image(*chars.amountGmObj, "shop_price_tag");
    k.picture("duckIcon", chars.amountGmObj, true, {-66.f, 0.f}, {34.f, 34.f}, "icon_duck");
    chars.priceTxt = &k.text("priceTxt", chars.amountGmObj, true, {16.f, 0.f}, {140.f, 46.f}, "", 26, kInk);
    chars.buyButton = &k.button("buyCharacter", &panel, false, {380.f, -190.f}, {200.f, 64.f}, "btn_generic",
                                "characterBuy", &charObj, "BUY");
    k.caption(*chars.buyButton, "BUY", 28);
}

// Adds the ways into both windows from outside them. It only wires buttons to the managers, so it
// needs their objects but not the finished shop or character screens.
void buildShopButtons(eng::Scene& scene, Manager& mgr, CharacterManager& chars, MainMenuManager& menu,
                      eng::SceneObject& gameOverScreen) {
    Kit k(scene);
    // The menu's shop picture is its button already (the menu's screens); the game-over screen
    // gets one of its own.
    k.button("buttonUpgradeGameOver", &gameOverScreen, true, {-400.f, -260.f}, {96.f, 96.f}, "buttonUpgrade",
             "shopGameOver", &mgr.gameObject(), "showUpgradeScreen");
    // The new button goes beside the menu's shop button, under the same parent. If that button is
    // not set yet, or has no parent, no characters button is made and nothing is reported, so the
    // menu's screens have to be built first.
    if (eng::SceneObject* menuUi = menu.buttonUpgrade ? menu.buttonUpgrade->parent() : nullptr) {
        eng::SceneObject& b = k.button("buttonCharacters", menuUi, true, {-280.f, -260.f}, {96.f, 96.f},
                                       "btn_characters", "characters", &chars.gameObject(), "openWindow");
        (void)b;
    }
}

} // namespace relvano
