/*
 * Turns a control's down, up and click events into member calls on the current Korvan. A table per
 * set pairs control names with member pointers; onEnable registers the component as listener for
 * its set's names and onDisable takes it off again. An event passes find, which drops names
 * outside the set, and accepting, which can hold back the development keys, before run makes the
 * calls.
 */
#include "player/PlayerControls.h"

#include "engine/Runtime.h"
#include "player/Korvan.h"
#include "run/Manager.h"

#include <array>

namespace relvano {
namespace {

using K = Korvan;

// Entries are positional: down1, down2, up1, up2, click. A nullptr keeps a later slot in its
// place, as for fire, which has one call on press and one on release; bat leaves out the rest, so
// its release does nothing.
constexpr std::array<PlayerControls::Binding, 4> kMoveAndAttack{{
    {"left", &K::moveBackward, &K::functionLeftButtonPressing, &K::gotoStop,
     &K::functionLeftButtonNotPressing},
    {"right", &K::moveForward, &K::functionRightButtonPressing, &K::gotoStop,
     &K::functionRightButtonNotPressing},
    {"fire", &K::fireGunDown, nullptr, &K::fireGunUp},
    {"bat", &K::useBatWeapon},
}};
// Click only: the four nullptrs skip the press and release slots, so HEAL_ANTIDOTE waits for a
// completed click.
constexpr std::array<PlayerControls::Binding, 1> kInjection{
    {{"injection", nullptr, nullptr, nullptr, nullptr, &K::HEAL_ANTIDOTE}}};
constexpr std::array<PlayerControls::Binding, 1> kMask{
    {{"mask", nullptr, nullptr, nullptr, nullptr, &K::USE_MASK}}};
// Space and the arrow keys of a development build; the arrows set the held-button flags directly.
constexpr std::array<PlayerControls::Binding, 3> kDevelopmentKeys{{
    {"devFire", &K::fireGunDown, nullptr, &K::fireGunUp},
    {"devLeft", &K::moveBackward, &K::functionLeftButtonPressing, &K::gotoStop,
     &K::functionLeftButtonNotPressing},
    {"devRight", &K::moveForward, &K::functionRightButtonPressing, &K::gotoStop,
     &K::functionRightButtonNotPressing},
}};

void run(PlayerControls::Op a, PlayerControls::Op b) {
    // Looked up at each event rather than stored, so a control used while no player exists is
    // simply ignored. The first operation runs before the second, and empty slots are skipped.
    Korvan* k = Korvan::instance;
    if (!k) return;
    if (a) (k->*a)();
    if (b) (k->*b)();
}

} // namespace

std::span<const PlayerControls::Binding> PlayerControls::bindings(Set set) {
    switch (set) {
    case Set::MoveAndAttack:
        return kMoveAndAttack;
    case Set::Injection:
        return kInjection;
    case Set::Mask:
        return kMask;
    case Set::DevelopmentKeys:
        return kDevelopmentKeys;
    }
    // Reached only by a value outside the enum; the empty span makes the loops over it do nothing.
    return {};
}

void PlayerControls::declareAll(eng::Input& input) {
    for (Set s : {Set::MoveAndAttack, Set::Injection, Set::Mask, Set::DevelopmentKeys})
        for (const Binding& b : bindings(s))
            input.declareControl(b.control);
}

PlayerControls::~PlayerControls() {
    // Still set only if the component is destroyed without onDisable having run; the input must
    // not keep a pointer to a dead listener.
    if (registered_)
        for (const Binding& b : bindings(set_))
            registered_->removeListener(b.control, *this);
}

void PlayerControls::onEnable() {
    eng::Input& input = runtime().input;
    for (const Binding& b : bindings(set_)) {
        input.declareControl(b.control);
        input.addListener(b.control, *this);
    }
    // Remembered so that removal goes to the same input that took the listeners, and so that a
    // second onDisable finds nothing to do.
    registered_ = &input;
}

void PlayerControls::onDisable() {
    if (!registered_) return;
    for (const Binding& b : bindings(set_))
        registered_->removeListener(b.control, *this);
    registered_ = nullptr;
}

const PlayerControls::Binding* PlayerControls::find(std::string_view control) const {
    for (const Binding& b : bindings(set_))
        if (b.control == control) return &b;
    return nullptr;
}

bool PlayerControls::accepting() const {
    // The touch sets pass even while the game is paused; only the development keys depend on the
    // Manager, and without one they stay silent.
    if (set_ != Set::DevelopmentKeys) return true;
    const Manager* m = Manager::instance;
    return m && !m->gameIsPaused && (Manager::instance && Manager::instance->isDevelopmentEnvironment);
}

void PlayerControls::controlDown(std::string_view control) {
    if (const Binding* b = find(control); b && accepting()) run(b->down1, b->down2);
}

void PlayerControls::controlUp(std::string_view control) {
    if (const Binding* b = find(control); b && accepting()) run(b->up1, b->up2);
}

void PlayerControls::controlClick(std::string_view control) {
    if (const Binding* b = find(control); b && accepting()) run(b->click, nullptr);
}

} // namespace relvano
