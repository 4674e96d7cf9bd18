// Base of every behaviour attached to a scene object: the lifecycle hooks the frame loop calls,
// the named table (ENG_COMPONENT + describe), and shortcuts to the scheduler.
#pragma once

#include "engine/Describe.h"
#include "engine/Handle.h"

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
};

} // namespace eng
