/*
 * Completes a pool copy according to its kind name: it adds the matching component, hangs child
 * objects under the copy and stores pointers to them in that component. Both passenger kinds share
 * buildPassenger and differ only in component and layer. The children belong to the copy's object
 * tree, so the stored pointers hold only as long as those children exist. configurePickupLayers is
 * a separate step on the physics world, and the ducks' layer depends on it.
 */
#include "survivors/SurvivorTemplates.h"

#include "survivors/BonusItem.h"
#include "survivors/PassengerKinds.h"
#include "survivors/Star.h"
#include "survivors/Survivor.h"
#include "survivors/Survivor2.h"

#include "core/SortingLayerNames.h"
#include "engine/Physics.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/StateAnimator.h"

namespace relvano {
namespace {

// The place is relative to the parent. With shown false the child starts inactive, to be switched
// on by whoever holds its pointer.
eng::SceneObject& child(eng::SceneObject& parent, std::string_view name, eng::Vec2 at, bool shown = true) {
    eng::SceneObject& o = parent.scene().createObject(name, &parent, shown);
    o.transform().setLocalPosition({at.x, at.y, 0.f});
    return o;
}

eng::Sprite& sprite(eng::SceneObject& o, std::string_view art, eng::Vec2 size, std::string_view layer,
                    int order) {
    auto& s = o.addComponent<eng::Sprite>();
    s.art = art;
    s.size = size;
    s.sortingLayer = layer;
    s.order = order;
    return s;
}

// The kinds' shock-marker places are measured from here, a little above the passenger's waist,
// which puts the marker just over each kind's head.
constexpr float kShockAnchorY = -1.05f;

// The passenger's body and shock marker.
template <class T> void buildPassenger(eng::SceneObject& root, T& passenger, std::string_view layer) {
    eng::SceneObject& body = child(root, "body", {0.f, kPassengerFeetY});
    // The watchman is just a starting picture; enabling replaces it with the look of the kind
    // drawn.
    eng::Sprite& s = sprite(body, "passenger_watchman", kPassengerBox, layer, 0);
    // With the pivot at the bottom centre, the body's position is where the feet are: a passenger
    // at y -0.55 has them at -4.7.
    s.pivot = {0.5f, 0.f};
    // Room for the longest puppet name, so a change of look during play stays off the heap.
    s.art.reserve(32);
    s.sortingLayer.reserve(16);
    auto& anim = body.addComponent<eng::StateAnimator>();
    // Every copy gets the states of all three kinds, since each enabling may draw a different one.
    // The lookup isn't checked, so numbers 1 to 3 must each have a kind.
    for (int n = 1; n <= 3; ++n) {
        const PassengerKind* k = passengerKindByNumber(n);
        anim.addState(k->state, 2.f, true);
        anim.addState(k->transformState, 0.9f, false);
    }
    passenger.mySpriteAnimation = &anim;
    // Over the head; each kind moves it to its own place (from this anchor) when it is bitten.
    eng::SceneObject& anchor = child(root, "shockPoint", {0.f, kShockAnchorY});
    // Starts 0.95 above the passenger's position (-1.05 + 2).
    eng::SceneObject& shock = child(anchor, "shock", {0.3f, 2.f}, false);
    sprite(shock, "fx_shock", {0.7f, 0.7f}, layer, 900);
    passenger.shock = &shock;
}

} // namespace

bool buildSurvivorPoolCopy(eng::SceneObject& copy, std::string_view kind,
                           const std::vector<std::string>& pictures) {
    if (kind == "Survivor") {
        buildPassenger(copy, copy.addComponent<Survivor>(), sortingLayers::kSurvivor);
    } else if (kind == "StationSurvivor") {
        buildPassenger(copy, copy.addComponent<Survivor2>(), sortingLayers::kStationBg);
    } else if (kind == "duck" || kind == "duckStation") {
        copy.setLayer(kPickupLayer);
        auto& duck = copy.addComponent<star>();
        duck.isBossStar = kind == "duckStation";
        // The body is looked up, not added, so it has to be on the copy before this call.
        duck.rigidBody = copy.getComponent<eng::Rigidbody2D>();
        const eng::Sprite* own = copy.getComponent<eng::Sprite>();
        eng::SceneObject& glow = child(copy, "glow", {0.f, 0.f}, false);
        // One order below the duck's own sprite puts the glow behind it; a copy without a sprite
        // falls back to -1 in the "Default" layer.
        sprite(glow, "duck_glow", {1.5f, 1.5f}, own ? std::string_view(own->sortingLayer) : "Default",
               own ? own->order - 1 : -1);
        duck.liwanag = &glow;
    } else if (kind == "bonusWeapon") {
        auto& bag = copy.addComponent<BonusItem>();
        bag.mainSpeed = -0.4f;
        const eng::Sprite* own = copy.getComponent<eng::Sprite>();
        int i = 0;
        for (const std::string& art : pictures) {
            eng::SceneObject& pic = child(copy, "weapon (" + std::to_string(i++) + ")", {0.f, 0.8f}, false);
            sprite(pic, art, {1.3f, 0.55f}, own ? std::string_view(own->sortingLayer) : "Default",
                   own ? own->order + 1 : 1);
            // Pushed in the order of pictures, so weapons[i] shows pictures[i].
            bag.weapons.push_back(&pic);
        }
    } else {
        // An unknown kind leaves the copy untouched.
        return false;
    }
    return true;
}

void configurePickupLayers(eng::PhysicsWorld& physics) {
    // Layer 0 is the one layer left colliding. The loop also covers kPickupLayer against itself,
    // which is what lets ducks pass through each other.
    for (int other = 0; other < eng::PhysicsWorld::kLayerCount; ++other)
        physics.setLayersCollide(kPickupLayer, other, other == 0);
}

} // namespace relvano
