// Base of the scene-wide single managers reached through a class-level accessor (the fog, the
// tutorials, the device check, notifications, adverts): Instance() finds the one in the scene,
// or makes a temporary one when the scene has none, and a second copy removes itself.
#pragma once

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <string>

namespace relvano {

template <class T> class SceneSingleton : public eng::Component {
public:
    static T* Instance() {
        if (!m_Instance) {
            eng::Runtime* rt = eng::Runtime::current();
            if (!rt) return nullptr;
            m_Instance = findInScene(rt->scene());
            if (!m_Instance) {
                const std::string name(T::kClassName);
                eng::Log::warning("No instance of " + name + ", a temporary one is created.");
                eng::SceneObject& o = rt->scene().createObject("Temp Instance of " + name);
                T& made = o.addComponent<T>();
                if (!m_Instance) m_Instance = &made;
                if (!m_Instance) eng::Log::error("Problem during the creation of " + name);
            }
        }
        if (m_Instance) m_Instance->initialise();
        return m_Instance;
    }

    static bool hasInstance() { return m_Instance != nullptr; }

    void awake() override {
        if (m_Instance && m_Instance != this) {
            scene().destroy(gameObject());
            return;
        }
        if (!m_Instance) m_Instance = static_cast<T*>(this);
        initialise();
    }

    // The destructor, not onDestroy: a scene torn down without its hooks (the runtime closing)
    // must not leave the next scene a dangling instance.
    ~SceneSingleton() override {
        if (static_cast<SceneSingleton*>(m_Instance) == this) m_Instance = nullptr;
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

    void initialise() {
        if (_isInitialized) return;
        _isInitialized = true;
        Init();
    }

    inline static T* m_Instance = nullptr;
    bool _isInitialized = false;
};

} // namespace relvano
