// A manager of another subsystem that the player consults without linking against it, reached by
// class name and by its described fields and operations (the table the console uses). A scene
// without that manager reads the fallbacks and the calls go nowhere, so the player runs in any
// scene, tests included.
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

class ManagerLink final {
public:
    explicit constexpr ManagerLink(std::string_view className) : className_(className) {}

    // The live component of that class, or nullptr. While missing it is looked for at most once a
    // frame; a found one is kept while its object lives.
    eng::Component* get(eng::Scene& scene);

    bool getBool(eng::Scene& scene, std::string_view field, bool fallback = false);
    int getInt(eng::Scene& scene, std::string_view field, int fallback = 0);
    float getFloat(eng::Scene& scene, std::string_view field, float fallback = 0.f);
    void setBool(eng::Scene& scene, std::string_view field, bool value);
    // Calls a described operation; false when the manager or the operation is missing.
    bool call(eng::Scene& scene, std::string_view op, std::span<const eng::Value> args = {});
    bool call(eng::Scene& scene, std::string_view op, const eng::Value& arg);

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
bool readDescribedField(const eng::SceneObject& object, std::string_view field, eng::Value& out);
// Calls a described operation on the components of the object that have it, quietly: a pickup or
// a passenger that lacks the operation is simply skipped. Returns how many were called.
int callIfPresent(eng::SceneObject& object, std::string_view op, std::span<const eng::Value> args = {});

} // namespace relvano
