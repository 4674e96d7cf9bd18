// A small scene built into the program so the scenario runner can be exercised on its own: a
// probe with fields and operations of every kind, a repeating counter, a "fire" control that
// plays a clip, and enemies of which only some are active.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Input.h"

#include <string>
#include <vector>

namespace eng {
class Runtime;
}

namespace relvano::app {

inline constexpr std::string_view kTestSceneName = "test";

class TestProbe final : public eng::Component, public eng::ControlListener {
    ENG_COMPONENT(TestProbe)
public:
    ~TestProbe() override;

    void describe(eng::Describer& d) override;
    void awake() override;

    void controlDown(std::string_view control) override;
    void controlUp(std::string_view control) override;

    void add(int amount) { count += amount; }
    void scaleSpeed(float factor) { speed *= factor; }
    void arm(bool on) { armed = on; }
    void rename(std::string name) { label = std::move(name); }
    int doubled() const { return count * 2; }
    float mix(int whole, float part) const { return static_cast<float>(whole) + part; }
    bool isArmed() const { return armed; }
    std::string greeting() const { return "hello " + label; }
    void note(std::string text);
    void tick() { ++ticks; }
    // Activates the first inactive enemy / deactivates the first active one.
    void spawnEnemy();
    void killEnemy();

    int count = 0;
    float speed = 1.5f;
    bool armed = false;
    std::string label = "probe";
    int presses = 0;
    int releases = 0;
    int ticks = 0;

    std::vector<eng::ObjectHandle> enemies;

private:
    eng::Input* input_ = nullptr;
};

// Registers the scene (and the TestTools class-level helper) on the runtime.
void registerTestScene(eng::Runtime& runtime);

} // namespace relvano::app
