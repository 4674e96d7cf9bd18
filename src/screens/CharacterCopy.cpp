/*
 * Builds the picture-only character shown on a train: a kind picks the timeline, which names the
 * sprite's art and drives its frames. makeCharacterCopy creates the object and starts the
 * animation but leaves its transform alone, so placeCharacterCopy has to follow to give it the
 * position and scale for its kind. No state is kept here between calls; the scene owns the created
 * objects.
 */
#include "screens/CharacterCopy.h"

#include "player/CharacterData.h"
#include "player/CharacterManager.h"

#include "engine/FrameAnimation.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <string>

namespace relvano {
namespace {

// The copies are drawn in the menu pictures' units (50 to a world unit), about as tall as the
// player's own sprite once scaled by the placement tables.
constexpr eng::Vec2 kCopySize{220.f, 385.f};

} // namespace

int chosenCharacterKind() {
    return CharacterManager::instance ? CharacterManager::instance->CHAR_KIND : 0;
}

void destroyFirstChild(eng::SceneObject* container) {
    if (container && !container->children().empty())
        container->scene().destroy(*container->children().front());
}

eng::SceneObject& makeCharacterCopy(eng::SceneObject& parent, int kind, int order, std::string_view sequence,
                                    bool loop) {
    const CharacterSpec& spec = characterSpec(kind);
    eng::SceneObject& copy = parent.scene().createObject(std::string(spec.timeline) + "Copy", &parent);
    eng::Sprite& sprite = copy.addComponent<eng::Sprite>();
    sprite.art = std::string(spec.timeline);
    sprite.sortingLayer = "Default";
    sprite.order = order;
    sprite.size = kCopySize;
    // The place given later marks the middle of the width at pivot height 0, so scaling grows the
    // picture from that point, not from its centre.
    sprite.pivot = {0.5f, 0.f};
    eng::FrameAnimation& anim = copy.addComponent<eng::FrameAnimation>();
    // A timeline that cannot be used only skips the animation; the copy is still returned with its
    // sprite.
    if (anim.useTimeline(spec.timeline)) anim.play(sequence, loop);
    return copy;
}

void placeCharacterCopy(eng::SceneObject& copy, int kind, const CharacterPlacement (&table)[4]) {
    if (kind < 0 || kind > 3) return;
    const CharacterPlacement& p = table[kind];
    copy.transform().setLocalPosition({p.position.x, p.position.y, 0.f});
    copy.transform().setLocalScale({p.scale, p.scale, 1.f});
}

} // namespace relvano
