/*
 * Converts the three weapon enums to and from their text names and turns an accuracy class into a
 * force. Each enum has one constant table that the private templates search or join, so nameOf,
 * parseEnum and enumNames for the same enum cannot disagree. Nothing here keeps state, so the
 * functions can be called in any order.
 */
#include "player/WeaponSpecs.h"

#include <array>
#include <utility>

namespace relvano {
namespace {

// N must equal the number of rows: extra rows fail to compile, while missing ones leave pairs of
// value 0 with an empty name, which parse would then match for empty text.
template <class E, std::size_t N> using Names = std::array<std::pair<E, std::string_view>, N>;

constexpr Names<accuracyChoices, 4> kAccuracy{{
    {accuracyChoices::great, "great"},
    {accuracyChoices::good, "good"},
    {accuracyChoices::average, "average"},
    {accuracyChoices::low, "low"},
}};

constexpr Names<UIWeaponCounter, 8> kCounters{{
    {UIWeaponCounter::littleBullet, "littleBullet"},
    {UIWeaponCounter::rifleBullet, "rifleBullet"},
    {UIWeaponCounter::shotgunBullet, "shotgunBullet"},
    {UIWeaponCounter::bazookaBullet, "bazookaBullet"},
    {UIWeaponCounter::grenadeUI, "grenadeUI"},
    {UIWeaponCounter::minebombUI, "minebombUI"},
    {UIWeaponCounter::pipebombUI, "pipebombUI"},
    {UIWeaponCounter::scaleBarBase, "scaleBarBase"},
}};

constexpr Names<BulletCapPosition, 6> kCaps{{
    {BulletCapPosition::none, "none"},
    {BulletCapPosition::defaultCap, "defaultCap"},
    {BulletCapPosition::moreLeftCap, "moreLeftCap"},
    {BulletCapPosition::deepLeftCap, "deepLeftCap"},
    {BulletCapPosition::rightCap, "rightCap"},
    {BulletCapPosition::belowCap, "belowCap"},
}};

template <class E, std::size_t N> std::string_view lookUp(const Names<E, N>& names, E v) {
    for (const auto& [e, n] : names)
        if (e == v) return n;
    // A value outside the table, such as an integer cast to the enum, gives an empty view.
    return {};
}

// The match is exact and case-sensitive; on failure out keeps the caller's value, so a default set
// beforehand survives.
template <class E, std::size_t N> bool parse(const Names<E, N>& names, std::string_view text, E& out) {
    for (const auto& [e, n] : names)
        if (n == text) {
            out = e;
            return true;
        }
    return false;
}

// Names come out in table order, so reordering rows changes the message text.
template <class E, std::size_t N> std::string list(const Names<E, N>& names) {
    std::string s;
    for (const auto& [e, n] : names) {
        if (!s.empty()) s += ", ";
        s += n;
    }
    return s;
}

} // namespace

std::string_view nameOf(accuracyChoices v) {
    return lookUp(kAccuracy, v);
}
std::string_view nameOf(UIWeaponCounter v) {
    return lookUp(kCounters, v);
}
std::string_view nameOf(BulletCapPosition v) {
    return lookUp(kCaps, v);
}
bool parseEnum(std::string_view text, accuracyChoices& out) {
    return parse(kAccuracy, text, out);
}
bool parseEnum(std::string_view text, UIWeaponCounter& out) {
    return parse(kCounters, text, out);
}
bool parseEnum(std::string_view text, BulletCapPosition& out) {
    return parse(kCaps, text, out);
}
// Only the argument's type matters, to pick the overload; its value is ignored.
std::string enumNames(accuracyChoices) {
    return list(kAccuracy);
}
std::string enumNames(UIWeaponCounter) {
    return list(kCounters);
}
std::string enumNames(BulletCapPosition) {
    return list(kCaps);
}

float accuracyStrengthFor(accuracyChoices a) {
    switch (a) {
    case accuracyChoices::great:
        return 40.f;
    case accuracyChoices::good:
        return 185.f;
    case accuracyChoices::average:
        return 360.f;
    case accuracyChoices::low:
        return 610.f;
    }
    // Reached only by a value that is none of the four enumerators, for example 9 cast to the
    // enum; it then gets 40, the same as great.
    return 40.f;
}

} // namespace relvano
