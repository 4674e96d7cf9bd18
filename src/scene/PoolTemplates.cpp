/*
 * Turns the pool table into scene templates, one per kind, so that the scene can build a copy of a
 * kind by its name. Building a copy goes in two stages: first the parts the table describes (tag,
 * picture, body, collider), then the children and behaviours that belong to particular names. The
 * order matters because later builders look up components that the first stage added. Kinds that
 * the enemy builder recognises skip both stages, so their table entries supply no tag, art or body
 * here.
 */
#include "scene/PoolTemplates.h"

#include "enemies/ZombieTemplates.h"
#include "journey/GetTIcket.h"
#include "player/WeaponTemplates.h"
#include "screens/ConvertionSurvGame.h"
#include "survivors/SurvivorTemplates.h"

#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace relvano {
namespace {

// None also falls to the default and would give Kinematic, so callers have to rule it out first,
// as buildPoolCopy does.
eng::BodyType bodyType(PoolBody b) {
    switch (b) {
    case PoolBody::Dynamic:
        return eng::BodyType::Dynamic;
    case PoolBody::Static:
        return eng::BodyType::Static;
    default:
        return eng::BodyType::Kinematic;
    }
}

// The popcorn game's pieces: a falling survivor in one of its pictures, a duck or bonus item.
void buildPopcornPoolCopy(eng::SceneObject& copy, const PoolKindDef& kind) {
    if (kind.name == "conv_surv") {
        conv_surv& surv = copy.addComponent<conv_surv>();
        // The order here is the index order of mySprite: 0 is survivor_fat, 1 survivor_girl, 2
        // survivor_oldman. All three start hidden.
        for (const char* art : {"survivor_fat", "survivor_girl", "survivor_oldman"}) {
            eng::SceneObject& look = copy.scene().createObject(std::string("look_") + art, &copy, false);
            eng::Sprite& sprite = look.addComponent<eng::Sprite>();
            sprite.art = art;
            sprite.size = {kind.width, kind.height};
            sprite.sortingLayer = kind.sortingLayer;
            sprite.order = 4;
            surv.mySprite.push_back(&look);
        }
        return;
    }
    // Bonus items are recognised by their tag and the duck by its name, so a new bonus kind needs
    // only the tag "bonus_pop" in the table.
    const bool bonus = kind.tag == "bonus_pop";
    if (kind.name != "duckConvSur" && !bonus) return;
    conv_sur_duck& piece = copy.addComponent<conv_sur_duck>();
    piece.isBonusItem = bonus;
    // This is the body buildPoolCopy added from the table, which is why this builder has to run
    // after that step.
    piece.rigidBody = copy.getComponent<eng::Rigidbody2D>();
    if (eng::Sprite* sprite = copy.getComponent<eng::Sprite>()) sprite->order = 6;
}

} // namespace

void buildPoolCopy(eng::SceneObject& copy, const PoolKindDef& kind) {
    // Zombies and their gore build themselves, tags included.
    if (buildEnemyPoolCopy(copy, kind.name)) return;
    copy.setTag(kind.tag);
    if (!kind.art.empty()) {
        eng::Sprite& sprite = copy.addComponent<eng::Sprite>();
        sprite.art = kind.art;
        sprite.size = {kind.width, kind.height};
        sprite.sortingLayer = kind.sortingLayer;
    }
    if (kind.body != PoolBody::None) copy.addComponent<eng::Rigidbody2D>(bodyType(kind.body));
    if (kind.hasCollider) {
        const PoolColliderDef& c = kind.collider;
        copy.addComponent<eng::Collider2D>(eng::Vec2{c.width, c.height}, eng::Vec2{c.offsetX, c.offsetY},
                                           c.trigger);
    }
    // Zombies find passengers by this trigger child.
    if (kind.name == "Survivor") {
        // The radar has its own fixed box, 1 wide and 3 high, whatever collider the table gives
        // the passenger.
        eng::SceneObject& radar = copy.scene().createObject("survivorRadar", &copy);
        radar.setTag("survivorRadar");
        radar.addComponent<eng::Collider2D>(eng::Vec2{1.f, 3.f}, eng::Vec2{}, true);
    }
    // The ticket pickup carries the five tickets' art and shows the one of its station.
    if (kind.name == "getTicket") {
        GetTIcket& ticket = copy.addComponent<GetTIcket>();
        // The list order fixes the indexes of ticketKind, from 0 for ticket_taft to 4 for
        // ticket_davao. All start hidden.
        for (const char* art :
             {"ticket_taft", "ticket_alabang", "ticket_naga", "ticket_cebu", "ticket_davao"}) {
            eng::SceneObject& o = copy.scene().createObject(art, &copy, false);
            eng::Sprite& s = o.addComponent<eng::Sprite>();
            s.art = art;
            s.size = {kind.width, kind.height};
            s.order = 1;
            s.sortingLayer = kind.sortingLayer;
            ticket.ticketKind.push_back(&o);
        }
    }
    // Projectiles and casings: drawn and given bodies as above, their behaviour added here.
    buildWeaponPoolCopy(copy, kind.name);
    buildPopcornPoolCopy(copy, kind);
    // Passengers, ducks and the bonus bag.
    buildSurvivorPoolCopy(copy, kind.name, kind.pictures);
}

void registerPoolTemplates(eng::Scene& scene, const PoolDef& pool) {
    // The lambda holds its own copy of the kind, so the template stays valid after the PoolDef is
    // changed or gone.
    for (const PoolKindDef& kind : pool.kinds)
        scene.registerTemplate(kind.name, [kind](eng::SceneObject& copy) { buildPoolCopy(copy, kind); });
}

} // namespace relvano
