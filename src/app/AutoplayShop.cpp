/*
 * Works through the bot's menu visits one tap at a time, with at most one tap on each due frame. A
 * decision becomes a short queue of control names in pending_, and update drains that queue before
 * it decides anything new, so no purchase is planned on top of a half-pressed one. watchRun,
 * called during play, clears the once-per-visit flags and counts weapon frames; update sets the
 * flags again as it opens the shop and looks over the characters. While update returns true the
 * bot's other menu taps wait.
 */
#include "app/AutoplayShop.h"

#include "player/CharacterManager.h"
#include "player/UpgradeRecords.h"
#include "player/Upgrades.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace relvano::app {
namespace {

// A player reads a card before pressing: a third to three quarters of a second between taps.
constexpr int kTapGapMin = 20;
constexpr int kTapGapMax = 45;
// Purchases in one visit, so a rich save still gets back to playing.
constexpr int kPurchasesPerVisit = 14;
// What a character is worth to the bot: life first, then the bat, then the legs.
float characterWorth(const MainChar& c) {
    // With hp 100, atk 10 and speed 5 the worth is 100 + 12 + 10 = 122; one point of speed counts
    // as much as two of hp.
    return c.hp * 1.f + c.atk * 1.2f + c.speed * 2.f;
}

} // namespace

bool AutoplayShop::tap(eng::Runtime& rt, const std::string& control) {
    // A listener on the control is the sign that its button can be pressed now. False means
    // nothing was queued.
    if (!rt.input.isDeclared(control) || !rt.input.hasListener(control)) return false;
    rt.input.queueTap(control);
    return true;
}

void AutoplayShop::watchRun(eng::Runtime& /*rt*/) {
    const Manager* m = Manager::instance;
    if (!m || !m->IS_ON_LIVE_GAME) return;
    wasInRun_ = true;
    // Play is on again, so the next game-over screen and the next main menu each get a fresh
    // visit.
    visitedThisGameOver_ = false;
    charactersChecked_ = false;
    if (const GameVars* gv = GameVars::instance; gv && !gv->weaponName.empty())
        ++weaponFrames_[gv->weaponName];
}

void AutoplayShop::noteStations(eng::Runtime& /*rt*/) {
    const GameVars* gv = GameVars::instance;
    if (!gv) return;
    // If bestNoted_ is 3 and the best is now 5, stations 4 and 5 each get a line naming this run;
    // without a new best the loop does nothing.
    for (int s = bestNoted_ + 1; s <= gv->overAllBestStation; ++s)
        eng::Log::info("autoplay: station " + std::to_string(s) + " first reached in run " +
                       std::to_string(GameVars::runsStarted));
    bestNoted_ = std::max(bestNoted_, gv->overAllBestStation);
}

bool AutoplayShop::update(eng::Runtime& rt, eng::Random& random, std::int64_t frame) {
    const bool onGameOver = rt.input.hasListener("shopGameOver");
    // wasInRun_ limits this to once after each run, however many frames the screen stays up. It
    // comes before the enabled_ test so that runs without shop visits are still reported.
    if (onGameOver && wasInRun_) {
        noteStations(rt);
        wasInRun_ = false;
    }
    if (!enabled_) return false;
    const bool onMenu = rt.input.hasListener("characters") && rt.input.hasListener("start");
    const bool busy = !pending_.empty() || rt.input.hasListener("shopClose") ||
                      rt.input.hasListener("characterClose") || (onGameOver && !visitedThisGameOver_) ||
                      (onMenu && !charactersChecked_);
    if (!busy) return false;
    if (nextAction_ == 0) nextAction_ = frame + random.range(kTapGapMin, kTapGapMax);
    // Waiting out the gap still counts as busy, or the menu taps would cut in between two taps of
    // a visit.
    if (frame < nextAction_) return true;
    nextAction_ = frame + random.range(kTapGapMin, kTapGapMax);

    // A message in front of everything is read and closed first.
    if (tap(rt, "popupOk")) return true;
    if (!pending_.empty()) {
        const std::string next = pending_.front();
        // The tap leaves the queue whether or not its control is listening, so an absent button
        // cannot stall the rest.
        pending_.pop_front();
        tap(rt, next);
        return true;
    }
    if (rt.input.hasListener("shopClose")) return shop(rt, random);
    // The queue is empty by now, so nothing remains to be done in this window.
    if (rt.input.hasListener("characterClose")) {
        tap(rt, "characterClose");
        return true;
    }
    if (onGameOver && !visitedThisGameOver_) {
        // Set before the tap: if the button cannot be pressed it is not tried again, and the false
        // result lets the menus go on.
        visitedThisGameOver_ = true;
        purchases_ = 0;
        return tap(rt, "shopGameOver");
    }
    if (onMenu && !charactersChecked_) {
        charactersChecked_ = true;
        characters(rt);
        return true;
    }
    return true;
}

bool AutoplayShop::shop(eng::Runtime& rt, eng::Random& random) {
    // Planning presses nothing; it fills the queue, whose first tap goes out on a later due frame.
    // At the limit, or with nothing worth buying, the shop is closed instead.
    if (purchases_ < kPurchasesPerVisit && planPurchase(random)) {
        ++purchases_;
        return true;
    }
    tap(rt, "shopClose");
    return true;
}

// The best purchase the ducks pay for, by value for the price, with a little of the bot's own
// taste drawn from its generator; its taps go in the queue.
bool AutoplayShop::planPurchase(eng::Random& random) {
    const Upgrades* shop = Upgrades::instance;
    const Manager* m = Manager::instance;
    if (!shop || !m) return false;
    const int ducks = m->TOTAL_DUCK;
    std::vector<Purchase> options;

    // Offers at most one purchase for an item: its unlock, one more piece while the stock is below
    // maxPieces, or its next level. Control names count slots from 1, so index 0 gives
    // "shopItemUnlock1". A value of 0 rules that purchase out later on.
    auto item = [&](int index, double unlockValue, double pieceValue, int maxPieces) {
        if (static_cast<std::size_t>(index) >= shop->itemUpgrade.size()) return;
        const UpgradeItemProperties& it = shop->itemUpgrade[static_cast<std::size_t>(index)];
        const std::string slot = std::to_string(index + 1);
        if (it.isLock) {
            options.push_back({unlockValue, it.unlockCost, {"shopTabItems", "shopItemUnlock" + slot}});
        } else if (it.styleIsBuying) {
            if (it.buyCount < maxPieces)
                options.push_back(
                    {pieceValue, shop->itemPrice(index), {"shopTabItems", "shopItemBuy" + slot}});
        } else if (it.currentLevel < it.levelCount() - 1) {
            options.push_back(
                {pieceValue, shop->itemPrice(index), {"shopTabItems", "shopItemUpgrade" + slot}});
        }
    };
    item(shopItem::kAntidote, 12., 9., 4);
    item(shopItem::kHealthMeter, 0., 10., 0);
    item(shopItem::kHealthBag, 9., 7., 3);
    item(shopItem::kMedicKit, 5., 4., 2);
    item(shopItem::kVaccine, 4., 4., 0);
    item(shopItem::kFaceMask, 3., 2., 2);
    item(shopItem::kNightVission, 2., 2., 0);
    item(shopItem::kCanon, 1.5, 1.5, 0);

    // The gun it used most last (the main handgun has no card), then the bat.
    std::string favourite;
    int most = 0;
    for (const auto& [name, frames] : weaponFrames_)
        if (frames > most && name != "handgun" && name != "pamalo") {
            most = frames;
            favourite = name;
        }
    for (std::size_t i = 0; i < shop->gunUpgrade.size(); ++i) {
        const UpgradeGunProperties& e = shop->gunUpgrade[i];
        if (e.isLock || e.levelCount() == 0) continue;
        const bool used = e.WeaponName == favourite;
        const bool bat = i == 0;
        if (!used && !bat) continue;
        const std::string n = std::to_string(i);
        const int rows = e.levelCount();
        // The row at fireLevel prices the next step. With five rows, levels 0 to 4 have one; at
        // level 5 the read would run past the end.
        if (e.fireLevel < rows)
            options.push_back({used ? 6. : 3.,
                               e.gunLevel[static_cast<std::size_t>(e.fireLevel)].costFirePOrRange,
                               {"shopTabWeapons", "shopGunFire" + n, "shopPopupConfirm"}});
        if (!bat && e.loadLevel < rows)
            options.push_back({4.,
                               e.gunLevel[static_cast<std::size_t>(e.loadLevel)].costMagazineLoad,
                               {"shopTabWeapons", "shopGunMag" + n, "shopPopupConfirm"}});
    }

    const Purchase* best = nullptr;
    double bestScore = 0.;
    for (const Purchase& p : options) {
        if (p.value <= 0. || p.price > ducks) continue;
        // A value of 12 at price 300 scores 0.04 before the draw. The draw spans 0.85 to 1.15, so
        // it can only reorder options whose value per duck differs by less than about 1.35 times.
        // The max keeps a free item from dividing by zero.
        const double score = p.value / std::max(p.price, 1) * random.range(0.85f, 1.15f);
        if (score > bestScore) {
            bestScore = score;
            best = &p;
        }
    }
    if (!best) return false;
    // Copied, since best points into the local options list.
    pending_ = best->taps;
    return true;
}

// On the main menu: the best character it owns, or can buy with ducks to spare, in place of a
// weaker one.
bool AutoplayShop::characters(eng::Runtime& rt) {
    const CharacterManager* chars = CharacterManager::instance;
    const Manager* m = Manager::instance;
    if (!chars || !m) return false;
    int pick = chars->CHAR_KIND;
    float worth = characterWorth(chars->mainCharacters[static_cast<std::size_t>(pick)]);
    bool buy = false;
    for (int i = 0; i < CharacterManager::kCount; ++i) {
        const MainChar& c = chars->mainCharacters[static_cast<std::size_t>(i)];
        const bool owned = chars->isOwned(i);
        // Buying leaves enough for the antidote and a health bag.
        const bool affordable = m->TOTAL_DUCK >= c.price + 500;
        // Strictly greater, so a tie keeps the current character. A price of 300 needs 800 ducks
        // in hand.
        if ((owned || affordable) && characterWorth(c) > worth) {
            pick = i;
            worth = characterWorth(c);
            buy = !owned;
        }
    }
    if (pick == chars->CHAR_KIND) return false;
    pending_ = {"characterSlot" + std::to_string(pick)};
    if (buy) pending_.push_back("characterBuy");
    pending_.push_back("characterClose");
    return tap(rt, "characters");
}

} // namespace relvano::app
