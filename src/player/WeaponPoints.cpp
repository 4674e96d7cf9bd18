/*
 * Builds the named muzzle and casing points under the player's four containers, moving each by its
 * container's shift. A repeated build reuses containers and points by name.
 */
#include "player/WeaponPoints.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace relvano {
namespace {

void placePoint(eng::SceneObject& container, const std::string& name, eng::Vec2 at) {
    eng::SceneObject* p = nullptr;
    // The search runs to the end, so with duplicate names the last child is the one moved.
    for (eng::SceneObject* c : container.children())
        if (c->name() == name) p = c;
    if (!p) p = &container.scene().createObject(name, &container);
    p->transform().setLocalPosition({at.x, at.y, 0.f});
}

} // namespace

// The first entry with the name wins.
eng::Vec2 WeaponPointLayout::shiftOf(std::string_view container) const {
    for (const NamedPoint& c : containers)
        if (c.name == container) return c.at;
    return {};
}

void fillWeaponPointContainer(eng::SceneObject& container, const WeaponPointLayout& layout,
                              const std::vector<WeaponSpecs>& weapons) {
    const eng::Vec2 shift = layout.shiftOf(container.name());
    for (const WeaponSpecs& w : weapons)
        if (w.muzzle) placePoint(container, w.name + "_pnt", *w.muzzle + shift);
    for (const NamedPoint& c : layout.casings)
        placePoint(container, c.name, c.at + shift);
}

void buildWeaponPointContainers(eng::SceneObject& player, const WeaponPointLayout& layout,
                                const std::vector<WeaponSpecs>& weapons) {
    for (const char* name : kWeaponPointContainers) {
        eng::SceneObject* container = nullptr;
        for (eng::SceneObject* c : player.children())
            if (c->name() == name) container = c;
        // Comparing pointers works here because name comes from the same array. Only a newly made
        // container gets its active state from this; an existing one keeps its own.
        if (!container)
            container = &player.scene().createObject(name, &player, name == kWeaponPointContainers[0]);
        fillWeaponPointContainer(*container, layout, weapons);
    }
}

} // namespace relvano
