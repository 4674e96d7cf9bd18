// Every operation and field the game reaches by name rather than through a typed pointer, in
// one place. Most are receivers another part of the game has not built yet (the zombies' voice
// lines, the passengers, the ducks, the bosses); a few are object messages the pool sends to
// whatever component a pooled copy carries. Buttons and timers wired to a receiver not built yet
// take their operation's name from here too. A call goes through the engine's by-name path
// (eng::callByName, eng::sendByName, ...), which warns once with the class and the name when
// nothing receives it.
//
// tests/core/ByNameCallsTest.cpp holds this list against the classes that exist, with the
// names still waiting for their receiver: when you build a receiver, take its names off that
// list and, where a typed pointer now reaches it, call the C++ method instead.
#pragma once

#include "engine/ByName.h"

#include <array>

// X(Class, member) for every by-name call.
#define RELVANO_BY_NAME_CALLS(X)                                                                             \
    /* the pool's messages to the copy it hands out */                                                       \
    X(Enemy, SetToPoliceStrongArmor)                                                                         \
    X(Enemy, palitZomby)                                                                                     \
    X(Survivor, setKind)                                                                                     \
    /* the player's questions and calls to the zombies it finds by tag */                                    \
    X(Enemy, isDead)                                                                                         \
    X(Enemy, distanceToPlayer)                                                                               \
    X(Enemy, activateAlert)                                                                                  \
    X(Enemy, baseBallBatHit)                                                                                 \
    /* the station's word to the zombies in the car */                                                       \
    X(Enemy, playSoundAngTagalPaNgNextStation)                                                               \
    /* the run record */                                                                                     \
    X(GameVars, NIGHT_VISION_ON)                                                                             \
    X(GameVars, CALL_PHONE_NOW)                                                                              \
    /* the outside-station game */                                                                           \
    X(LabasStationGame, TRAIN_ARRIVAL)                                                                       \
    /* passengers, pickups, explosives and bosses */                                                         \
    X(Survivor, TURN_TO_ZOMBY)                                                                               \
    X(Survivor, nakagatNa)                                                                                   \
    X(Survivor, hitByYelma)                                                                                  \
    X(Survivor2, GO_INSIDE)                                                                                  \
    X(star, getIt)                                                                                           \
    X(BonusItem, chosen)                                                                                     \
    X(BonusItem, balikSaPool)

namespace relvano::byName {

#define RELVANO_BY_NAME_CONSTANT(cls, member) inline constexpr eng::MemberName cls##_##member{#cls, #member};
RELVANO_BY_NAME_CALLS(RELVANO_BY_NAME_CONSTANT)
#undef RELVANO_BY_NAME_CONSTANT

#define RELVANO_BY_NAME_ENTRY(cls, member) cls##_##member,
inline constexpr std::array all{RELVANO_BY_NAME_CALLS(RELVANO_BY_NAME_ENTRY)};
#undef RELVANO_BY_NAME_ENTRY

} // namespace relvano::byName
