// The shop screen's controls on the game scene's own shop: prices against ducks, what a refused
// purchase leaves alone, the free-upgrade offer, the weapon toggle's floor, the popup's texts
// and the free ducks.
#include "player/Upgrades.h"

#include "core/GameFixture.h"
#include "core/SceneLinks.h"
#include "persistence/StoredKeys.h"
#include "player/UpgradeKeys.h"
#include "player/WeaponProperties.h"
#include "screens/Tutorials.h"
#include "services/BannerAdsController.h"
#include "services/RewardAdsManager.h"
#include "services/RewardedAdCard.h"

#include "engine/Prefs.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace relvano {
namespace {

constexpr const char* kSlot = "save_kelmo";

// Drives the shop by calling the methods behind its controls, then reads the results from the
// cards, the shown texts, the stored preferences, the played clips and the log.
class ShopScreenTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        test::GameSceneTest::SetUp();
        advance(0.5); // the shop's hand-over to the catalogue
        for (const char* clip :
             {"soundPopUp", "soundVoiceMag", "soundVoiceDmg", "soundVoiceLoad", "soundVoiceFireP",
              "soundBuyShopCoins", "upgradeSound", "soundWeaponDisable", "soundWeaponEnable",
              "soundEnableWeapon", "soundTabClick", "soundClose", "music_shop", "soundOpenWindow"})
            rt.audio.registerClip(clip, 0.5f);
        // Sounds and log lines from the scene's start are dropped, so later checks see only what
        // the test itself caused.
        rt.audio.clearPlayed();
        eng::Log::clear();
    }
    Upgrades& shop() { return *Upgrades::instance; }
    // Changes only the total in memory. The stored total read by storedDucks moves when the code
    // under test saves it, so comparing the two shows whether a purchase or reward was written.
    void setDucks(int n) { manager().TOTAL_DUCK = n; }
    int ducks() { return manager().TOTAL_DUCK; }
    int storedDucks() { return rt.prefs().getInt(keySaveTotalDucks(kSlot)); }
    bool played(std::string_view clip) const {
        const auto& p = rt.audio.played();
        return std::any_of(p.begin(), p.end(), [&](const std::string* s) { return *s == clip; });
    }
    int timesPlayed(std::string_view clip) const {
        const auto& p = rt.audio.played();
        return static_cast<int>(
            std::count_if(p.begin(), p.end(), [&](const std::string* s) { return *s == clip; }));
    }
    bool warned() const { return isShown(Upgrades::instance->warningNoMoneyText); }
    eng::SceneObject* offer(int card, const char* name) {
        return shop().gunUpgrade[static_cast<std::size_t>(card)].unlockWindow->findChild(name);
    }
    // Looks a card up by weapon name, so the tests do not depend on the order of the cards. An
    // unknown name records a failure and yields 0, so the test runs on with card 0 and later
    // failures may only follow from this one.
    int indexOf(std::string_view weapon) {
        for (std::size_t i = 0; i < shop().gunUpgrade.size(); ++i)
            if (shop().gunUpgrade[i].WeaponName == weapon) return static_cast<int>(i);
        ADD_FAILURE() << "no card " << weapon;
        return 0;
    }
};

// Separators fall after every third digit from the right, so 999 has none and 1000 is the first to
// get one.
TEST(ShopTextTest, DuckTotalHasThousandsSeparatorsAndZeroOrLessIsPlain) {
    EXPECT_EQ(Upgrades::duckTotalText(1234567), "1,234,567");
    EXPECT_EQ(Upgrades::duckTotalText(1000), "1,000");
    EXPECT_EQ(Upgrades::duckTotalText(999), "999");
    EXPECT_EQ(Upgrades::duckTotalText(0), "0");
    EXPECT_EQ(Upgrades::duckTotalText(-5), "-5");
}

// The order of the cases matters, because one shop is reopened throughout and its amount carries
// over. Station 12 after 11 keeps 1250, and 13 after 14 keeps 2500. The final 0 shows that the
// amount can also go back down to 300.
TEST_F(ShopScreenTest, FreeDucksFollowTheBestStationAndTwelveOrThirteenKeepTheLastAmount) {
    struct Case {
        int best, ducks;
    };
    // 12 first: nothing opened before it this launch, so the starting 500 stays.
    for (Case c : {Case{12, 500}, Case{4, 300}, Case{5, 450}, Case{6, 450}, Case{7, 750}, Case{11, 1250},
                   Case{12, 1250}, Case{14, 2500}, Case{13, 2500}, Case{0, 300}}) {
        gv().overAllBestStation = c.best;
        shop().OpenUpgradeScreenWindow();
        EXPECT_EQ(shop().freeDucksVal, c.ducks) << "best station " << c.best;
        EXPECT_EQ(textOf(shop().freeDucksValTxt), "+" + std::to_string(c.ducks));
    }
}

// Starting from 40, the advert for station 7 adds 750 to make 790, and the notification then adds
// its own 100 to make 890. Both are also read back from the preferences, since the total in memory
// alone would be lost with the session.
TEST_F(ShopScreenTest, FreeDucksAndTheHundredRewardLandInTheStoredTotal) {
    setDucks(40);
    gv().overAllBestStation = 7;
    shop().OpenUpgradeScreenWindow();
    shop().hilaUngFreeVids();
    EXPECT_FALSE(isShown(shop().buttonHatak));
    shop().SuccessFreeAdsDucks();
    EXPECT_EQ(ducks(), 790);
    EXPECT_EQ(storedDucks(), 790);
    EXPECT_EQ(textOf(shop().rewardTextVal), "+750 DUCKS!");
    EXPECT_TRUE(isShown(shop().rewardNotify));
    EXPECT_TRUE(isShown(shop().buttonHatak)) << "the panel slides back";
    shop().showRewardNotification();
    EXPECT_EQ(textOf(shop().rewardTextVal), "+100 DUCKS!");
    EXPECT_EQ(storedDucks(), 890);
    EXPECT_EQ(textOf(shop().totalDuckText), "890");
    advance(1.6);
    EXPECT_FALSE(isShown(shop().rewardNotify));
}

TEST_F(ShopScreenTest, HealthBagsUnlockAndCostMoreWithEveryPieceOwned) {
    UpgradeItemProperties& bag = shop().itemUpgrade[shopItem::kHealthBag];
    ASSERT_TRUE(bag.isLock);
    // One duck short is the nearest price that must be refused. The lock, the total and the
    // purchase sound are all checked, so a refusal that did half the work would show.
    setDucks(bag.unlockCost - 1);
    shop().UNLOCK_ITEM(3); // slot 3 is item 2
    EXPECT_TRUE(bag.isLock);
    EXPECT_EQ(ducks(), bag.unlockCost - 1);
    EXPECT_TRUE(warned());
    EXPECT_FALSE(played("soundBuyShopCoins"));

    setDucks(bag.unlockCost + 60);
    shop().UNLOCK_ITEM(3);
    EXPECT_FALSE(bag.isLock);
    EXPECT_EQ(ducks(), 60);
    EXPECT_EQ(rt.prefs().getInt(upgradeKeys::key("kelmo", kSlot, "save_isLockItem", 2)), 0);
    shop().UNLOCK_ITEM(3);
    EXPECT_EQ(ducks(), 60) << "a second unlock takes nothing";

    // The fields are written directly, so the screen has to be refreshed before its price text can
    // be read. The prices match ten times count times multiplier: 3 x 2 gives 60, and after the
    // purchase 4 x 2 gives 80.
    bag.buyCount = 3;
    bag.buyMultiplier = 2;
    shop().updateItemsScreen();
    EXPECT_EQ(textOf(bag.amountTxt), "60");
    shop().BUY_ITEM(3);
    EXPECT_EQ(bag.buyCount, 4);
    EXPECT_EQ(ducks(), 0);
    EXPECT_EQ(textOf(bag.amountTxt), "80");
    EXPECT_EQ(textOf(bag.Label1), "x 4");
    EXPECT_EQ(rt.prefs().getInt(upgradeKeys::key("kelmo", kSlot, "save_buyCount", 2)), 4);
    // The purchase spent the last 60 ducks, so the next piece at 80 is out of reach and the button
    // is greyed.
    EXPECT_TRUE(isShown(bag.greyButtonDisable));

    // 79 is one short of the new price of 80, so neither the count nor the total may move.
    setDucks(79);
    shop().BUY_ITEM(3);
    EXPECT_EQ(bag.buyCount, 4);
    EXPECT_EQ(ducks(), 79);
    // Using the last one leaves one in storage.
    bag.buyCount = 1;
    shop().minusHealthBag();
    EXPECT_EQ(rt.prefs().getInt(upgradeKeys::key("kelmo", kSlot, "save_buyCount", 2)), 1);
}

TEST_F(ShopScreenTest, ItemsByLevelTopOutOneBelowTheirTable) {
    UpgradeItemProperties& meter = shop().itemUpgrade[shopItem::kHealthMeter];
    const int rows = meter.levelCount();
    // The total is large enough that only the level limit can stop the upgrades, and the loop
    // presses more often than there are rows.
    setDucks(1'000'000);
    for (int i = 0; i < rows + 2; ++i)
        shop().UPGRADE_ITEM(4);
    EXPECT_EQ(meter.currentLevel, rows - 1);
    int spent = 0;
    // Going from level n to n + 1 costs row n, and the last purchase is the one from rows - 2 to
    // rows - 1. With five rows the levels run from 1 to 4 and rows 1, 2 and 3 are paid. The
    // presses after that must cost nothing.
    for (int n = 1; n < rows - 1; ++n)
        spent += meter.level[static_cast<std::size_t>(n)].costUpgrade;
    EXPECT_EQ(ducks(), 1'000'000 - spent);
    EXPECT_TRUE(meter.isMAX);
    EXPECT_FALSE(isShown(meter.upgradeButton));
    // The label shows one more than the stored level, so at the top it reads the full number of
    // rows although currentLevel is rows - 1.
    EXPECT_EQ(textOf(meter.Label1), std::to_string(rows));
    EXPECT_EQ(rt.prefs().getInt(upgradeKeys::key("kelmo", kSlot, "save_currentLevel", 3)), rows - 1);
}

TEST_F(ShopScreenTest, APaidUpgradeTakesItsPriceOnceAndAShortOneChangesNothing) {
    const int ak = indexOf("ak47");
    UpgradeGunProperties& e = shop().gunUpgrade[static_cast<std::size_t>(ak)];
    // Levels count from 1 while the table's rows count from 0, so row 1 holds both the price of
    // going from level 1 to 2 and the values of level 2.
    const int price = e.gunLevel[1].costFirePOrRange;
    shop().showPopupGun(ak);
    // Kind 3 is the damage track and kind 2 the magazine track. The kind is chosen after the card,
    // since UPGRADE_GUN takes neither as an argument and works on what was selected.
    shop().setKindOfGunUpgrade(3);
    setDucks(price - 1);
    shop().UPGRADE_GUN(false);
    EXPECT_EQ(e.fireLevel, 1);
    EXPECT_EQ(ducks(), price - 1);
    EXPECT_TRUE(warned());
    EXPECT_FALSE(Tutorials::Instance()->allTutorialIsFinished) << "a refused purchase ends nothing";

    setDucks(price + 1000);
    shop().UPGRADE_GUN(false);
    EXPECT_EQ(e.fireLevel, 2);
    EXPECT_EQ(ducks(), 1000);
    EXPECT_FALSE(isShown(offer(ak, "watchVidDmg"))) << "ducks left for the next step";
    EXPECT_TRUE(played("upgradeSound"));
    EXPECT_FALSE(isShown(shop().popUpScreenGun.screen));
    EXPECT_TRUE(Tutorials::Instance()->allTutorialIsFinished) << "the first upgrade ends the tutorial chain";
    EXPECT_EQ(rt.prefs().getInt(upgradeKeys::key("kelmo", kSlot, "save_firePower_LEVEL", ak)), 2);
    advance(0.2);
    // Weapon numbers run one above card indexes, hence ak + 1. The check reads the weapon's own
    // record, which shows that the upgrade reached the weapon and not just the shop card.
    EXPECT_EQ(WeaponProperties::instance->spec(ak + 1)->damage, e.gunLevel[1].firePowerOrRangeVal);
}

TEST_F(ShopScreenTest, AnAdvertUpgradeIsFreeAndTheOfferIsOncePerGameOver) {
    const int ak = indexOf("ak47");
    UpgradeGunProperties& e = shop().gunUpgrade[static_cast<std::size_t>(ak)];
    // Paying level 1 -> 2 with ten ducks left: short for the next step, far from the top.
    const int price = e.gunLevel[1].costMagazineLoad;
    // Paying the price leaves ten ducks, too few for the next step, which is what brings up the
    // offer. It must appear on the magazine track that was just raised and not on the damage
    // track.
    setDucks(price + 10);
    shop().showPopupGun(ak);
    shop().setKindOfGunUpgrade(2);
    shop().UPGRADE_GUN(false);
    EXPECT_EQ(e.loadLevel, 2);
    EXPECT_TRUE(isShown(offer(ak, "watchVidMag")));
    EXPECT_FALSE(isShown(offer(ak, "watchVidDmg")));

    // The advert was watched: the remembered card and kind go up for nothing.
    shop().SetKindWepIndexForAds(ak);
    shop().kindOfUpgradeGun = 2;
    shop().SuccessFreeUpgradeGuns();
    EXPECT_EQ(e.loadLevel, 3);
    EXPECT_EQ(ducks(), 10);
    EXPECT_TRUE(shop().taposNaPakitaUngFreeAdsButtonOneAtATime);
    EXPECT_FALSE(isShown(offer(ak, "watchVidMag")));
    EXPECT_EQ(textOf(manager().msgPopupText), "WEAPON UPGRADED!");

    // No second offer until the next game over.
    const int m16 = indexOf("m16");
    shop().showPopupGun(m16);
    shop().setKindOfGunUpgrade(2);
    // One duck is left after this purchase, so lack of ducks would call for an offer again. Its
    // absence therefore comes from the flag set by the first one, which the game over below
    // clears.
    setDucks(shop().gunUpgrade[static_cast<std::size_t>(m16)].gunLevel[1].costMagazineLoad + 1);
    shop().UPGRADE_GUN(false);
    EXPECT_FALSE(isShown(offer(m16, "watchVidMag")));
    gv().callGameOver();
    EXPECT_FALSE(shop().taposNaPakitaUngFreeAdsButtonOneAtATime);
}

TEST_F(ShopScreenTest, NoOfferForSuperWeaponsOrNearTheTop) {
    // Buys one damage step from the given level and tells whether the advert offer appeared.
    // Unlocking the card and leaving one duck over rules out a lock or spare ducks as the reason
    // for a missing offer.
    auto paidUpgrade = [&](int card, int fromLevel) {
        UpgradeGunProperties& e = shop().gunUpgrade[static_cast<std::size_t>(card)];
        e.isLock = false;
        e.fireLevel = fromLevel;
        shop().showPopupGun(card);
        shop().setKindOfGunUpgrade(3);
        setDucks(e.gunLevel[static_cast<std::size_t>(fromLevel)].costFirePOrRange + 1);
        shop().UPGRADE_GUN(false);
        EXPECT_EQ(e.fireLevel, fromLevel + 1);
        return isShown(offer(card, "watchVidDmg"));
    };
    const auto super = std::find_if(shop().gunUpgrade.begin(), shop().gunUpgrade.end(),
                                    [](const UpgradeGunProperties& g) { return g.isSuperWeapon; });
    ASSERT_NE(super, shop().gunUpgrade.end());
    EXPECT_FALSE(paidUpgrade(static_cast<int>(super - shop().gunUpgrade.begin()), 1));
    const int ak = indexOf("ak47");
    const int rows = shop().gunUpgrade[static_cast<std::size_t>(ak)].levelCount();
    // Within two levels of the top whatever the draw of 2 or 3.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(paidUpgrade(ak, rows - 2));
}

TEST_F(ShopScreenTest, ATrackAtItsTopIsNeverRaisedNotEvenByAnAdvert) {
    const int ak = indexOf("ak47");
    UpgradeGunProperties& e = shop().gunUpgrade[static_cast<std::size_t>(ak)];
    // Since the next price is taken from the row numbered like the current level, a track at
    // levelCount() has no next step to pay for. Both the advert's and the paid path are tried,
    // because each must respect the top.
    e.loadLevel = e.levelCount();
    setDucks(100000);
    shop().showPopupGun(ak);
    shop().setKindOfGunUpgrade(2);
    EXPECT_EQ(textOf(shop().popUpScreenGun.buttonDuckCostTxt), "MAX");
    shop().SuccessFreeUpgradeGuns();
    shop().UPGRADE_GUN(false);
    EXPECT_EQ(e.loadLevel, e.levelCount());
    EXPECT_EQ(ducks(), 100000);
}

TEST_F(ShopScreenTest, FiveEnabledFirearmsAlwaysStay) {
    auto& guns = shop().gunUpgrade;
    // Exactly six enabled, unlocked firearms: cards 1..6.
    for (std::size_t i = 1; i < guns.size(); ++i) {
        guns[i].isLock = i > 6;
        guns[i].isEnable = i <= 6;
    }
    guns[2].fireLevel = 4; // the strongest of the six

    shop().updateWeaponScreen();
    WeaponProperties& wp = *WeaponProperties::instance;
    // The flags and the level were written directly, so the total is computed here to give a
    // baseline that matches them.
    wp.computeAllWeaponPowerLevelOnlyEnabled();
    const float powerWithSix = wp.TOTAL_POWER_WEAPON_ENABLED;
    shop().ENABLE_DISABLE__CHECK_BUTTON(2);
    EXPECT_FALSE(guns[2].isEnable);
    EXPECT_FALSE(isShown(guns[2].checkBox));
    EXPECT_LT(wp.TOTAL_POWER_WEAPON_ENABLED, powerWithSix) << "the toggle recomputes weapon power";
    EXPECT_TRUE(played("soundWeaponDisable"));
    EXPECT_EQ(rt.prefs().getInt(upgradeKeys::key("kelmo", kSlot, "save_isEnable", 2)), 0);

    // Five are left after card 2 went off, so this toggle must be refused with a message and card
    // 3 stays enabled.
    shop().ENABLE_DISABLE__CHECK_BUTTON(3);
    EXPECT_TRUE(guns[3].isEnable);
    EXPECT_EQ(textOf(manager().msgPopupText), "CANNOT DISABLE LESSTHAN 5 WEAPONS");
    EXPECT_TRUE(isShown(manager().messagePopupContainer));

    // Enabling is not held back by the floor. With the same six enabled again, the power total
    // must return to its baseline.
    shop().ENABLE_DISABLE__CHECK_BUTTON(2);
    EXPECT_TRUE(guns[2].isEnable);
    EXPECT_FLOAT_EQ(wp.TOTAL_POWER_WEAPON_ENABLED, powerWithSix);
}

TEST_F(ShopScreenTest, ThePopupFillsFromTheTrackAndSpeaksAtMostOnceInTenSeconds) {
    const int ak = indexOf("ak47");
    UpgradeGunProperties& e = shop().gunUpgrade[static_cast<std::size_t>(ak)];
    const PopUpScreenGun& p = shop().popUpScreenGun;
    shop().showPopupGun(ak);
    shop().setKindOfGunUpgrade(2);
    EXPECT_TRUE(isShown(p.screen));
    // At level 1 the current value comes from row 0, and the next value and the price from row 1.
    // The added amount is the difference of the two, so 30 rising to 40 would read (+10).
    EXPECT_EQ(textOf(p.levelTxt), "LEVEL 1/" + std::to_string(e.levelCount()));
    EXPECT_EQ(textOf(p.label), "MAGAZINE");
    EXPECT_EQ(textOf(p.desc), "INCREASE WEAPON LOAD");
    EXPECT_EQ(textOf(p.currentVal), std::to_string(e.gunLevel[0].magazineLoadVal));
    EXPECT_EQ(textOf(p.plusVal), std::to_string(e.gunLevel[1].magazineLoadVal));
    EXPECT_EQ(textOf(p.willBeAddedValTxt),
              "(+" + std::to_string(e.gunLevel[1].magazineLoadVal - e.gunLevel[0].magazineLoadVal) + ")");
    EXPECT_EQ(textOf(p.buttonDuckCostTxt), std::to_string(e.gunLevel[1].costMagazineLoad));
    EXPECT_TRUE(played("soundPopUp"));
    // Choosing the same kind again at once must not repeat the voice, so the count stays at 1.
    // After 10.1 s the wait is over and the third choice speaks.
    shop().setKindOfGunUpgrade(2);
    EXPECT_EQ(timesPlayed("soundVoiceMag"), 1);
    advance(10.1);
    shop().setKindOfGunUpgrade(2);
    EXPECT_EQ(timesPlayed("soundVoiceMag"), 2);

    // A price of zero is shown as a word, not as a number.
    e.gunLevel[1].costFirePOrRange = 0;
    shop().setKindOfGunUpgrade(3);
    EXPECT_EQ(textOf(p.buttonDuckCostTxt), "FREE");
    EXPECT_EQ(textOf(p.label), "DAMAGE");
    EXPECT_EQ(textOf(p.desc), "INCREASE WEAPON DAMAGE");
    EXPECT_TRUE(played("soundVoiceDmg"));

    // Fuel weapons speak of their load.
    shop().showPopupGun(indexOf("flamethrower"));
    shop().setKindOfGunUpgrade(2);
    EXPECT_EQ(textOf(p.label), "LOAD");
    EXPECT_TRUE(played("soundVoiceLoad"));

    // A kind outside the known ones must blank the texts, so the label and price of the last valid
    // kind do not stay on screen.
    for (int bad : {0, 5, -1}) {
        shop().setKindOfGunUpgrade(bad);
        EXPECT_EQ(textOf(p.label), "") << bad;
        EXPECT_EQ(textOf(p.buttonDuckCostTxt), "") << bad;
    }
}

TEST_F(ShopScreenTest, ControlsOutsideTheirRangeAreLoggedAndChangeNothing) {
    setDucks(100000);
    // These are copies taken before the calls, so the loops at the end compare the shop's cards
    // with their earlier values and not with themselves. The large total keeps lack of ducks from
    // being what stops a purchase.
    const auto before = shop().itemUpgrade;
    const auto guns = shop().gunUpgrade;
    const int selected = shop().popUpScreenGun.selectedGunIndex;
    // Item slots count from 1, so 0 is already outside, as are 9 and the negative one.
    for (int slot : {0, 9, -3}) {
        shop().UNLOCK_ITEM(slot);
        shop().BUY_ITEM(slot);
        shop().UPGRADE_ITEM(slot);
    }
    const int cards = static_cast<int>(guns.size());
    // Weapon cards count from 0, unlike item slots, so the number of cards is itself the first
    // index past the end.
    for (int index : {-1, cards, 99}) {
        shop().showPopupGun(index);
        shop().SetKindWepIndexForAds(index);
        shop().ENABLE_DISABLE__CHECK_BUTTON(index);
    }
    EXPECT_EQ(shop().popUpScreenGun.selectedGunIndex, selected);
    // The kind is written straight into the field, so UPGRADE_GUN has to check it itself and
    // cannot rely on the popup having done so.
    shop().kindOfUpgradeGun = 7;
    shop().UPGRADE_GUN(false);
    shop().AdsSetKindOfGunUpgrde(0);
    EXPECT_EQ(ducks(), 100000);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(shop().itemUpgrade[i].isLock, before[i].isLock);
        EXPECT_EQ(shop().itemUpgrade[i].buyCount, before[i].buyCount);
        EXPECT_EQ(shop().itemUpgrade[i].currentLevel, before[i].currentLevel);
    }
    for (std::size_t i = 0; i < guns.size(); ++i) {
        EXPECT_EQ(shop().gunUpgrade[i].fireLevel, guns[i].fireLevel);
        EXPECT_EQ(shop().gunUpgrade[i].loadLevel, guns[i].loadLevel);
        EXPECT_EQ(shop().gunUpgrade[i].isEnable, guns[i].isEnable);
    }
    EXPECT_TRUE(eng::Log::contains("no item slot 9"));
    EXPECT_TRUE(eng::Log::contains("no weapon card " + std::to_string(cards)));
    EXPECT_TRUE(eng::Log::contains("no upgrade kind 7"));
}

TEST_F(ShopScreenTest, ARewardedOfferBeforeTheAdvertLoadedTellsThePlayer) {
    ASSERT_FALSE(RewardAdsManager::instance->rewardAdIsReady) << "it loads a second after the network";
    // The request is remembered as one for free ducks even though no advert is ready. Only the
    // advert card stays closed, and the message takes its place.
    shop().ShowFreeDucksAds();
    EXPECT_TRUE(shop().isFreeDucksAds);
    EXPECT_FALSE(RewardedAdCard::instance->isShowing);
    EXPECT_TRUE(isShown(manager().messagePopupContainer)) << "the player is told no video is ready";
}

// The game manager's side: the shop opens only after a first game over of the first launch,
// and over the game-over screen it has its own music.
TEST_F(ShopScreenTest, TheShopOpensAfterTheFirstGameOverWithItsMusic) {
    toMainMenu();
    manager().isFirstTry = "yes";
    manager().showUpgradeScreen();
    EXPECT_FALSE(isShown(manager().upgradeScreen));
    EXPECT_EQ(textOf(manager().msgPopupText), "START GAME FIRST!!");

    // One game over lifts the first refusal. The start flag is then set on its own, so the second
    // refusal can only come from a run being about to start.
    GameVars::gameOverCount = 1;
    gv().isOnGameOverScreen = true;
    gv().napindutNaUngStart = true;
    manager().showUpgradeScreen();
    EXPECT_FALSE(isShown(manager().upgradeScreen)) << "shut while a run is starting";
    gv().napindutNaUngStart = false;
    // The refused attempts may have made sounds of their own, so the list is cleared to make the
    // checks below speak for the successful opening.
    rt.audio.clearPlayed();
    manager().showUpgradeScreen();
    EXPECT_TRUE(isShown(manager().upgradeScreen));
    EXPECT_TRUE(played("soundTabClick"));
    EXPECT_TRUE(played("music_shop"));
    EXPECT_TRUE(isShown(shop().itemScreen));
    EXPECT_FALSE(isShown(shop().notifyAlertGameOver));
    // The banner is hidden while the shop is open and must be showing again once it is closed.
    EXPECT_FALSE(gv().adsController->isBannerShowing);
    manager().closeUpgradeScreen();
    EXPECT_FALSE(isShown(manager().upgradeScreen));
    EXPECT_TRUE(played("soundClose"));
    EXPECT_TRUE(gv().adsController->isBannerShowing);
}

} // namespace
} // namespace relvano
