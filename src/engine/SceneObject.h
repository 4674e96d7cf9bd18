// A named, tagged object of a scene: a transform, children and components. Active in the
// hierarchy only when it and every ancestor are active; lookups see only such objects.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/MessageRoute.h"
#include "engine/Transform.h"
#include "engine/Value.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class Scene;

class SceneObject final {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    static constexpr std::string_view kDefaultTag = "Untagged";
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    ObjectHandle handle() const { return handle_; }
    bool destroyed() const { return destroyRequested_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Room for n children, for an object that takes children in frames of play (a point the pool's
    // copies are placed under): adopting one then allocates nothing.
    void reserveChildren(std::size_t n) { children_.reserve(n); }
    // Reparents; with keepWorld the object stays where it is on screen.
    void setParent(SceneObject* parent, bool keepWorld = true);
    // A descendant by name or by a "child/grandchild" path, active or not.
    SceneObject* findChild(std::string_view path) const;
    bool isDescendantOf(const SceneObject& ancestor) const;

    // Survives a scene change (the splash hands over to the game scene).
    void setDontDestroyOnLoad(bool keep) { dontDestroyOnLoad_ = keep; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        constexpr bool hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        constexpr bool hasFixed = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        using TriggerCall = void (Component::*)(Collider2D&);
        constexpr std::uint8_t triggers =
            (std::is_same_v<decltype(&T::onTriggerEnter), TriggerCall> ? 0 : Component::kTriggerEnter) |
            (std::is_same_v<decltype(&T::onTriggerStay), TriggerCall> ? 0 : Component::kTriggerStay) |
            (std::is_same_v<decltype(&T::onTriggerExit), TriggerCall> ? 0 : Component::kTriggerExit);
        ref.triggerHandlers_ = triggers;
        triggerHandlers_ |= triggers;
        attach(std::move(owned), hasUpdate, hasFixed);
        return ref;
    }

    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = getComponent<T>()) return t;
        for (SceneObject* child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (SceneObject* child : children_)
            child->getComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component that has it; a name no component has is a
    // logged warning. Returns how many components were called.
    int sendMessage(std::string_view op, std::span<const Value> args = {});
    // The same, without arguments, through a route kept by the sender (made or mended here).
    int sendMessage(std::string_view op, MessageRoute& route);

    // The trigger callbacks any component ever added here overrides (Component::kTrigger* bits).
    std::uint8_t triggerHandlers() const { return triggerHandlers_; }

private:
    friend class Scene;

    static constexpr std::size_t kComponentsReserved = 4;
    void attach(std::unique_ptr<Component> component, bool wantsUpdate, bool wantsFixedUpdate);
    void refreshActive(bool parentActive);

    Scene& scene_;
    std::string name_;
    std::string tag_{kDefaultTag};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool dontDestroyOnLoad_ = false;
    bool destroyHooksRun_ = false;
    bool counted_ = false; // counted in its tag's active count
    std::uint8_t triggerHandlers_ = 0;
    ObjectHandle handle_;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace eng
