// A button that calls operations with arguments: the shop's card buttons name their card
// ("showPopupGun 5, then setKindOfGunUpgrade 3"), which a button's own click (an operation name
// only) cannot. The button's click calls `fire`, which makes each call in order.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Value.h"

#include <string>
#include <vector>

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

namespace relvano {

class ButtonCalls final : public eng::Component {
    ENG_COMPONENT(ButtonCalls)
public:
    void describe(eng::Describer& d) override;

    void add(eng::SceneObject& target, std::string op, std::vector<eng::Value> args = {});
    void fire();

private:
    struct Call {
        eng::ObjectHandle target;
        std::string op;
        std::vector<eng::Value> args;
    };
    static void run(eng::Scene& scene, const std::vector<Call>& calls);
    std::vector<Call> calls_;
};

} // namespace relvano
