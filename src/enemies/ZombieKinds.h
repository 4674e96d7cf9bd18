// The seven ordinary zombie kinds, by pool template name: their animation state names, the kind
// flags a zombie sets from its own name, the template values (speed, life, facing) and the art.
//
// Art convention, for the renderer: a zombie's body is one Sprite whose art id is `art`
// ("zombie_thief", "zombie_girl", ...: the window draws it as a puppet of parts). Its
// StateAnimator has one state per name below and the renderer poses the body by
// StateAnimator::currentState() and normalizedTime(): names with "Walk"/"walk" walk, "Attack" or
// "Attak" attack, "Dead"/"dead" die, plus "idle", "sadakoCrawl", "drop", "loloSit", "loloStand".
// Each state also names its frames (frame = the state's first frame + the frame reached, the
// states laid out in the order of `ZombieKind::states`) for a renderer that draws sheets. The
// pictures face right; a zombie faces left through a negative horizontal scale. Burning is the
// Enemy field isOnFire (and the child "fire" shown over the body); isHeadless is set once the head
// has flown off or burst.
#pragma once

#include <span>
#include <string_view>

namespace relvano {

struct ZombieState {
    std::string_view name;
    float length = 1.f; // seconds
    bool loop = false;
    int frames = 1;
};

struct ZombieKind {
    std::string_view templateName; // "enemyThief"
    std::string_view art;          // "zombie_thief"
    std::string_view walk;
    std::string_view dead;
    std::string_view attack;
    bool girl = false;
    bool killer = false;
    bool fat = false;
    bool police = false;
    bool sadako = false;
    bool lolo = false;
    bool adict = false; // from the template, not from the name
    // Template values.
    float speed = -0.05f; // per physics step, leftward
    float life = 10.f;
    bool hasRotateOnDeath = false;
    bool startWithInversScale = false;
    // Every state the body plays, in sheet order (walk, attack and death first).
    std::span<const ZombieState> states;
};

// The attack states call the bite at this point of the state and start the next bite at its end.
inline constexpr float kBiteFrameTime = 0.55f;
// A death state ends (and the body goes back to the pool) after the body has lain this long.
inline constexpr float kDeadStateLength = 3.f;

std::span<const ZombieKind> zombieKinds();
// nullptr for a name that is not a zombie kind.
const ZombieKind* findZombieKind(std::string_view templateName);

} // namespace relvano
