// Hands named controls to the player while its own object is active. The touch controls' object
// carries one for moving, fire and the bat; the injection and mask buttons each carry one for
// their control, so a hidden button hears nothing; the player object carries the development
// keys, which act only in a development build and while the game runs.
#pragma once

#include "engine/Component.h"
#include "engine/Input.h"

#include <span>
#include <string_view>

namespace relvano {

class Korvan;

class PlayerControls final : public eng::Component, public eng::ControlListener {
    ENG_COMPONENT(PlayerControls)

public:
    enum class Set { MoveAndAttack, Injection, Mask, DevelopmentKeys };

    using Op = void (Korvan::*)();
    struct Binding {
        std::string_view control;
        Op down1 = nullptr;
        Op down2 = nullptr;
        Op up1 = nullptr;
        Op up2 = nullptr;
        Op click = nullptr;
    };

    explicit PlayerControls(Set set = Set::MoveAndAttack) : set_(set) {}
    ~PlayerControls() override;

    void onEnable() override;
    void onDisable() override;

    void controlDown(std::string_view control) override;
    void controlUp(std::string_view control) override;
    void controlClick(std::string_view control) override;

    static std::span<const Binding> bindings(Set set);
    // Every control name any set listens to, so scripts and the window can press them.
    static void declareAll(eng::Input& input);

private:
    const Binding* find(std::string_view control) const;
    bool accepting() const;

    Set set_;
    eng::Input* registered_ = nullptr;
};

} // namespace relvano
