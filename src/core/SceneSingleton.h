// Base of the scene-wide single managers reached through a class-level accessor (the fog, the
// tutorials, the device check, notifications, adverts): Instance() finds the one in the scene,
// or makes a temporary one when the scene has none, and a second copy removes itself. The one
// found is T::instance, registered like every other manager (eng::Instance).
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <string>

namespace relvano {

template <class T> class SceneSingleton : public eng::Component, public eng::Instance<T> {
public:
    using eng::Instance<T>::instance;

    static T* Instance() {
        if (!instance) {
            eng::Runtime* rt = eng::Runtime::current();
            if (!rt) return nullptr;
            if (T* found = findInScene(rt->scene())) found->adopt();
            if (!instance) {
                const std::string name(T::kClassName);
                eng::Log::warning("No instance of " + name + ", a temporary one is created.");
                eng::SceneObject& o = rt->scene().createObject("Temp Instance of " + name);
                T& made = o.addComponent<T>();
                if (!instance) made.adopt();
                if (!instance) eng::Log::error("Problem during the creation of " + name);
            }
        }
        if (instance) instance->initialise();
        return instance;
    }

    static bool hasInstance() { return instance != nullptr; }

    void awake() override {
        if (instance && instance != this) {
            scene().destroy(gameObject());
            return;
        }
        if (!instance) adopt();
        initialise();
    }

protected:
    SceneSingleton() = default;
    // Called once per object, when it becomes the registered instance.
    virtual void Init() {}

private:
    static T* findInScene(eng::Scene& scene) {
        T* found = nullptr;
        scene.forEachObject([&found](eng::SceneObject& o) {
            if (!found && o.activeInHierarchy()) found = o.getComponent<T>();
        });
        return found;
    }

    void adopt() { this->registerInstance(); }

    void initialise() {
        if (_isInitialized) return;
        _isInitialized = true;
        Init();
    }

    bool _isInitialized = false;
};

} // namespace relvano
