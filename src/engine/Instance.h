// The one live manager of a class in the scene, reached as T::instance: a typed pointer the
// compiler checks, set where the class registers itself (its awake or start) and cleared when
// that copy goes. Every manager is registered through this template, so nobody writes the
// pattern twice.
//
//     class Station final : public eng::Component, public eng::Instance<Station> { ... };
//     void Station::start() { registerInstance(); }
//     if (Station::instance) Station::instance->trainIsOnStop ...
#pragma once

namespace eng {

template <class T> class Instance {
public:
    // nullptr while no copy of the class is registered (a test scene, the menu, a build
    // without that subsystem), so every reader checks it.
    inline static T* instance = nullptr;

    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

protected:
    Instance() = default;
    // The destructor, not onDestroy: a scene torn down without its hooks (the runtime closing)
    // must not leave the next scene a dangling instance. The registered copy is compared by its
    // own address, so no cast to T runs while T is being destroyed.
    ~Instance() {
        if (holder_ == this) {
            instance = nullptr;
            holder_ = nullptr;
        }
    }

    // This copy becomes the class's instance (a later copy takes over from an earlier one).
    void registerInstance() {
        instance = static_cast<T*>(this);
        holder_ = this;
    }

    // Gives the instance up while this copy still lives (a second copy that removes itself).
    void unregisterInstance() {
        if (holder_ != this) return;
        instance = nullptr;
        holder_ = nullptr;
    }

private:
    inline static const Instance* holder_ = nullptr;
};

} // namespace eng
