/*
 * Draws the route map and keeps the map button's card animation in step with it.
 * playMapCardAnimGameOver shows the button and starts its animation, showReadMapCard opens the map
 * through ShowMap and hides its own object, and CloseMap hides the map and brings the button back.
 * ShowMap clears the markers before ShowCurrentStation, which reads the two station numbers from
 * GameVars, greys the stems and recolours the ones marks picks. marks works on plain numbers and
 * positions and touches no scene object, so the placement rules stay apart from the drawing.
 */
#include "journey/MapCard.h"

#include "core/SceneLinks.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/StateAnimator.h"
#include "engine/Tween.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"

#include <cmath>

namespace relvano {
namespace {

constexpr int kLastStem = 14;

void colour(const StemProperties& s, eng::Color c) {
    if (auto* t = s.stationName ? s.stationName->getComponent<eng::UiText>() : nullptr) t->color = c;
    if (auto* i = s.stem ? s.stem->getComponent<eng::UiImage>() : nullptr) i->color = c;
}

eng::Color rgba(float r, float g, float b) {
    return {r / 255.f, g / 255.f, b / 255.f, 1.f};
}

void placeAt(eng::SceneObject* o, eng::Vec2 at) {
    if (!o) return;
    // Keeps the object's own z, so moving a marker doesn't change its depth.
    const eng::Vec3 p = o->transform().localPosition();
    o->transform().setLocalPosition({at.x, at.y, p.z});
}

} // namespace

void MapCard::describe(eng::Describer& d) {
    d.op("ShowMap", &MapCard::ShowMap);
    d.op("CloseMap", &MapCard::CloseMap);
    d.op("playMapCardAnimGameOver", &MapCard::playMapCardAnimGameOver);
    d.op("ShowCurrentStation", &MapCard::ShowCurrentStation);
}

void MapCard::start() {
    hide(arrowRed);
    hide(greenBest);
}

// best counts stations from 1 while last is a stem index from 0. With best 5 and last 2, the green
// marker goes to stem 4, 15 below its text, and the arrow to stem 2, 25 below its text with its y
// scale flipped.
MapCard::Marks MapCard::marks(int best, int last, const std::vector<eng::Vec2>& at) {
    Marks m;
    m.star = best == 15 || last == kLastStem;
    const auto stemAt = [&](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < at.size() ? at[static_cast<std::size_t>(i)]
                                                                 : eng::Vec2{};
    };
    if (best >= 1 && best <= kLastStem) {
        m.greenStem = best - 1;
        // best == last + 1 means both fall on one stem, for instance best 5 and last 4. The green
        // marker then stays hidden and leaves the place to the arrow.
        m.greenShown = best != last + 1;
        const eng::Vec2 p = stemAt(best - 1);
        m.greenAt = {p.x, p.y + (best % 2 == 1 ? -15.f : 18.f)};
    }
    if (last >= 0 && last <= kLastStem) {
        m.redStem = last;
        m.arrowYSign = last % 2 == 1 ? 1.f : -1.f;
        const eng::Vec2 p = stemAt(last);
        m.arrowAt = {p.x, p.y + (last % 2 == 1 ? 23.f : -25.f)};
    }
    return m;
}

void MapCard::ShowCurrentStation() {
    const GameVars* g = GameVars::instance;
    const int best = g ? g->overAllBestStation : 0;
    const int last = g ? g->yourLastGameStation : -1;
    std::vector<eng::Vec2> at;
    for (const StemProperties& s : stemProp) {
        const eng::Vec3 p = s.stationName ? s.stationName->transform().localPosition() : eng::Vec3{};
        // A stem without a name object still adds an entry, because marks looks positions up by
        // stem index and a gap would shift the later ones.
        at.push_back({p.x, p.y});
        if (auto* t = s.stationName ? s.stationName->getComponent<eng::UiText>() : nullptr)
            t->color = rgba(86, 86, 86);
        if (auto* i = s.stem ? s.stem->getComponent<eng::UiImage>() : nullptr) i->color = rgba(176, 176, 176);
    }
    const Marks m = marks(best, last, at);
    setShown(starRed, m.star);
    const auto stem = [&](int i) -> const StemProperties* {
        return i >= 0 && static_cast<std::size_t>(i) < stemProp.size()
                   ? &stemProp[static_cast<std::size_t>(i)]
                   : nullptr;
    };
    if (const StemProperties* s = stem(m.greenStem)) {
        colour(*s, rgba(0, 210, 65));
        setShown(greenBest, m.greenShown);
        placeAt(greenBest, m.greenAt);
    }
    // Painted after the green stem, so red wins when both are the same stem.
    if (const StemProperties* s = stem(m.redStem)) {
        colour(*s, rgba(245, 40, 40));
        show(arrowRed);
        if (arrowRed) {
            // The absolute value makes the result the same on repeated openings; multiplying a
            // scale of -1 by a sign of -1 would turn the arrow back up.
            const eng::Vec3 sc = arrowRed->transform().localScale();
            arrowRed->transform().setLocalScale({sc.x, std::fabs(sc.y) * m.arrowYSign, sc.z});
        }
        placeAt(arrowRed, m.arrowAt);
    }
}

void MapCard::ShowMap() {
    if (mapCardGmObj) {
        show(mapCardGmObj);
        mapCardGmObj->transform().setLocalScale({0.33f, 0.33f, 1.f});
        eng::TweenOptions opts;
        opts.ease = eng::Ease::OutCirc;
        runtime().tweens.scaleTo(*mapCardGmObj, {1.f, 1.f, 1.f}, 0.55f, opts);
    }
    // ShowCurrentStation leaves a marker alone when its station number is out of range, so one
    // shown by an earlier opening would otherwise stay.
    hide(arrowRed);
    hide(greenBest);
    hide(starRed);
    ShowCurrentStation();
    runtime().audio.play("soundCardFast", 1.f);
    if (Manager::instance) Manager::instance->HideBannerAds();
}

void MapCard::CloseMap() {
    hide(mapCardGmObj);
    show(btnMapGameOver);
    if (btnMapGameOver)
        if (auto* a = btnMapGameOver->getComponent<eng::StateAnimator>()) a->play("idleMapCard");
    if (Manager::instance) Manager::instance->ShowBannerAds();
}

void MapCard::playMapCardAnimGameOver() {
    if (btnMapGameOver)
        if (auto* a = btnMapGameOver->getComponent<eng::StateAnimator>()) a->play("mapCard");
    show(btnMapGameOver);
    runtime().audio.play("soundCard", 0.4f);
    hide(notifyMapCard);
}

void mapCardTriggerAnim::describe(eng::Describer& d) {
    d.op("showReadMapCard", &mapCardTriggerAnim::showReadMapCard);
}

void mapCardTriggerAnim::showReadMapCard() {
    if (mapCard) mapCard->ShowMap();
    if (auto* a = gameObject().getComponent<eng::StateAnimator>()) a->play("idleMapCard");
    hide(&gameObject());
}

} // namespace relvano
