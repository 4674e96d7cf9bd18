// Keeps its scene object (and its children) alive when the next scene loads.
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace relvano {

class DontDestroyOnLoadKelmo final : public eng::Component {
    ENG_COMPONENT(DontDestroyOnLoadKelmo)
public:
    void start() override { gameObject().setDontDestroyOnLoad(true); }
};

} // namespace relvano
