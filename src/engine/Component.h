// Base of every behaviour attached to a scene object: the lifecycle hooks the frame loop calls,
// the named table (ENG_COMPONENT + describe), and shortcuts to the scheduler.
#pragma once

#include "engine/Describe.h"
#include "engine/Handle.h"

#include <cstdint>
#include <string_view>

namespace eng {

class SceneObject;
class Scene;
class Transform;
class Runtime;
class Collider2D;
struct Collision2D;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Hooks. Keep overrides public: the scene checks at compile time which ones a class has, so
    // a component without update or fixedUpdate costs nothing per frame.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    virtual void onTriggerStay(Collider2D& /*other*/) {}
    virtual void onTriggerExit(Collider2D& /*other*/) {}
    virtual void onCollisionEnter(const Collision2D& /*collision*/) {}
    virtual void onDestroy() {}

    virtual void describe(Describer& /*d*/) {}
    virtual const ClassInfo& classInfo();

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Runtime& runtime() const;
    ComponentHandle handle() const;

    bool enabled() const { return enabled_; }
    // False until the object is first active (awake has run): until then the component has not
    // set itself up and must not be asked to act.
    bool awoken() const { return awoken_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Named calls on this component, on scaled game time.
    void invoke(std::string_view op, float delay);
    void invokeRepeating(std::string_view op, float firstDelay, float period);
    void cancelInvoke(std::string_view op);
    void cancelInvoke();
    bool isInvoking(std::string_view op) const;

    // Calls a described operation of this component now; unknown names are a logged warning.
    bool call(std::string_view op);

    // Which trigger callbacks the component's class overrides (kTriggerEnter|Stay|Exit bits);
    // the physics pass calls only those.
    static constexpr std::uint8_t kTriggerEnter = 1;
    static constexpr std::uint8_t kTriggerStay = 2;
    static constexpr std::uint8_t kTriggerExit = 4;
    std::uint8_t triggerHandlers() const { return triggerHandlers_; }

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool wantsUpdate_ = false;
    bool wantsFixedUpdate_ = false;
    // Where the component sits in the scene's update and fixed-update lists (kNoSlot: not in it).
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t updateSlot_ = kNoSlot;
    std::uint32_t fixedSlot_ = kNoSlot;
    std::uint8_t triggerHandlers_ = kTriggerEnter | kTriggerStay | kTriggerExit;
};

} // namespace eng
