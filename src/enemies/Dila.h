// Dila's tongue, a child of the long-tongue boss: it grows from the mouth until it touches the
// player, then either bites (the main handgun in hand) or steals the weapon in hand and carries
// it back on its tip into the boss's mouth, and the boss walks back out.
#pragma once

#include "engine/Component.h"

#include <string>

namespace eng {
class SceneObject;
}

namespace relvano {

class SuperZomby;

class Dila final : public eng::Component {
    ENG_COMPONENT(Dila)

public:
    static constexpr float kStartLength = 0.07f;
    static constexpr float kGrowPerStep = 0.084f;
    static constexpr float kShrinkAfterBite = 0.25f;
    static constexpr float kShrinkWithWeapon = 0.15f;
    static constexpr float kBiteLife = 0.18f;

    void describe(eng::Describer& d) override;
    void onDisable() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider2D& other) override;

    void StartHabaDila();
    void ResetMe();
    void playHigopSound();

    // Seconds until the bonus weapon that makes up for a theft, by the station's number.
    static float bonusWeaponDelay(int stationNumber);

    SuperZomby* myZomby = nullptr;
    bool habaTheDila = false;
    bool paliitinAngDila = false;
    eng::SceneObject* pointOfWeaponOnDila = nullptr;
    eng::SceneObject* weaponOnDilaContainer = nullptr;
    eng::SceneObject* weaponOnBibigContainer = nullptr;
    std::string heroWepName;
    bool heroUsingMainHandgun = false;
    float dilaLengthVal = 0.f;

private:
    void setLength(float length);
    void steal();
    void doneRetracting();
};

// Shows only the child of container's "weapons" child named after the weapon; false (all hidden)
// when there is no picture of that name.
bool showOnlyWeapon(eng::SceneObject* container, const std::string& weaponName);

} // namespace relvano
