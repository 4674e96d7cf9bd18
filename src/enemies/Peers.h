// Managers of other subsystems that the zombies consult, reached by class name and by their
// described fields and operations (the same table the console uses). A scene that lacks one
// reads its defaults and the calls go nowhere, so zombies run in any scene, tests included.
#pragma once

#include "engine/Value.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace eng {
class Component;
class Scene;
class SceneObject;
} // namespace eng

namespace relvano {

class Peer final {
public:
    explicit constexpr Peer(std::string_view className) : className_(className) {}

    std::string_view className() const { return className_; }

    // The live component of that class in the scene, or nullptr. Looked up at most once a frame
    // while missing; a found one is kept as long as its object lives.
    eng::Component* get(eng::Scene& scene);

    bool getBool(eng::Scene& scene, std::string_view field, bool fallback = false);
    int getInt(eng::Scene& scene, std::string_view field, int fallback = 0);
    float getFloat(eng::Scene& scene, std::string_view field, float fallback = 0.f);
    // Calls a described operation; false when the manager or the operation is missing.
    bool call(eng::Scene& scene, std::string_view op, std::span<const eng::Value> args = {});
    bool call(eng::Scene& scene, std::string_view op, float arg);

private:
    std::string_view className_;
    const eng::Scene* scene_ = nullptr;
    std::uint32_t objectIndex_ = 0xffffffffu;
    std::uint32_t objectGeneration_ = 0;
    eng::Component* component_ = nullptr;
    const eng::Scene* missScene_ = nullptr;
    std::int64_t missFrame_ = -1;
};

// A described field of the first component on the object that has it.
bool readField(const eng::SceneObject& object, std::string_view field, eng::Value& out);

// The managers a zombie asks about that it does not link against.
namespace peers {
inline Peer subwayManager{"SubwayManager"};
inline Peer characterManager{"CharacterManager"};
inline Peer soundSystem{"SoundSystem"};
inline Peer soundZombyManager{"SoundZombyManager"};
} // namespace peers

} // namespace relvano
