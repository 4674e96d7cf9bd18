// A round light in the world (a muzzle flash, a flame's glow): it brightens what is around
// it and cuts through the scene's darkness (RenderSettings::darkness).
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

#include <string>

namespace eng {

class Light2D final : public Component {
    ENG_COMPONENT(Light2D)

public:
    void describe(Describer& d) override;

    Color color = Color::white();
    float intensity = 1.f;
    float radius = 3.f; // world units, before the transform's scale
    bool visible = true;
    std::string sortingLayer = "Default";
    int order = 0;
};

} // namespace eng
