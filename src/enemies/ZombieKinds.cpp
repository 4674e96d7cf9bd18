/*
 * Holds one fixed table of zombie kinds, where each row gives a template's state names, speed,
 * life and trait flags. zombieKinds hands out the whole table, and findZombieKind picks a single
 * row by template name. The data is constant and has static storage, so what both return stays
 * valid for the whole run.
 */
#include "enemies/ZombieKinds.h"

namespace relvano {

namespace {

// Attack lengths give each kind its biting rhythm: one bite per attack state plus the pause
// between bites (Enemy::biteSecRepititions).
constexpr ZombieState kThief[] = {
    {"thiefWalk", 0.8f, true, 8}, {"thiefAttak", 0.6f, false, 7}, {"thiefDead", kDeadStateLength, false, 6}};
// Each of these arrays starts with walk, attack and dead, and kinds with further states add them
// behind. The girl's row in kKinds uses the angry walk as her walk, which leaves "zombieGirlWalk"
// as the extra one.
constexpr ZombieState kGirl[] = {{"zombieGirlWalkAngry", 0.7f, true, 8},
                                 {"zombieGirlAttack", 0.55f, false, 7},
                                 {"zombieGirlDead", kDeadStateLength, false, 6},
                                 {"zombieGirlWalk", 1.f, true, 8}};
// The attack length of 0.8, shared with lolo, is the longest here; the girl's 0.55 is the
// shortest, so with equal pauses she bites more often.
constexpr ZombieState kKiller[] = {{"killerWalk", 1.f, true, 8},
                                   {"killerAttack", 0.8f, false, 7},
                                   {"killerDead", kDeadStateLength, false, 6}};
constexpr ZombieState kAdict[] = {{"adictWalk", 0.8f, true, 8},
                                  {"adictAttack", 0.6f, false, 7},
                                  {"adictDead", kDeadStateLength, false, 6},
                                  {"idle", 1.2f, true, 6}};
constexpr ZombieState kPolice[] = {{"policeWalk", 0.9f, true, 8},
                                   {"policeAttack", 0.7f, false, 7},
                                   {"policeDead", kDeadStateLength, false, 6}};
// The rows in kKinds repeat these names as plain text and the compiler does not compare the two,
// so a rename must be made in both places, odd spellings such as "sadako_dead" and "thiefAttak"
// included.
constexpr ZombieState kSadako[] = {{"sadakoWalk", 1.f, true, 8},
                                   {"sadakoAttack", 0.6f, false, 7},
                                   {"sadako_dead", kDeadStateLength, false, 6},
                                   {"sadakoCrawl", 1.2f, true, 8},
                                   {"drop", 0.9f, false, 7}};
constexpr ZombieState kLolo[] = {{"loloWalk", 1.1f, true, 8},
                                 {"loloAttack", 0.8f, false, 7},
                                 {"loloDead", kDeadStateLength, false, 6},
                                 {"loloSit", 1.5f, true, 4},
                                 {"loloStand", 1.f, false, 6}};

// A flag that a row leaves out keeps the default from its struct, and the named fields must stay
// in declaration order to compile. Speeds are negative, so compare them by size: enemyAdict is the
// fastest at -0.085 but has the least life, 8, while enemyKiller has the most, 45, at -0.04.
constexpr ZombieKind kKinds[] = {
    {.templateName = "enemyThief",
     .art = "zombie_thief",
     .walk = "thiefWalk",
     .dead = "thiefDead",
     .attack = "thiefAttak",
     .speed = -0.055f,
     .life = 10.f,
     .states = kThief},
    {.templateName = "enemyGirl",
     .art = "zombie_girl",
     .walk = "zombieGirlWalkAngry",
     .dead = "zombieGirlDead",
     .attack = "zombieGirlAttack",
     .girl = true,
     .speed = -0.07f,
     .life = 14.f,
     .states = kGirl},
    {.templateName = "enemyKiller",
     .art = "zombie_killer",
     .walk = "killerWalk",
     .dead = "killerDead",
     .attack = "killerAttack",
     .killer = true,
     .fat = true,
     .speed = -0.04f,
     .life = 45.f,
     .hasRotateOnDeath = true,
     .states = kKiller},
    {.templateName = "enemyAdict",
     .art = "zombie_adict",
     .walk = "adictWalk",
     .dead = "adictDead",
     .attack = "adictAttack",
     .adict = true,
     .speed = -0.085f,
     .life = 8.f,
     .states = kAdict},
    {.templateName = "enemyPolice",
     .art = "zombie_police",
     .walk = "policeWalk",
     .dead = "policeDead",
     .attack = "policeAttack",
     .police = true,
     .speed = -0.05f,
     .life = 20.f,
     .states = kPolice},
    {.templateName = "enemySadako",
     .art = "zombie_sadako",
     .walk = "sadakoWalk",
     .dead = "sadako_dead",
     .attack = "sadakoAttack",
     .sadako = true,
     .speed = -0.06f,
     .life = 18.f,
     .states = kSadako},
    {.templateName = "enemyLolo",
     .art = "zombie_lolo",
     .walk = "loloWalk",
     .dead = "loloDead",
     .attack = "loloAttack",
     .lolo = true,
     .speed = -0.035f,
     .life = 12.f,
     .hasRotateOnDeath = true,
     .states = kLolo},
};

} // namespace

std::span<const ZombieKind> zombieKinds() {
    return kKinds;
}

// Whole names are compared, case included: "enemyPolice" finds its row, while the spawner name
// "generateEnemyPolice" gives nullptr, so the result needs a check before use. The pointer leads
// into the table itself and must not be freed.
const ZombieKind* findZombieKind(std::string_view templateName) {
    for (const ZombieKind& k : kKinds)
        if (k.templateName == templateName) return &k;
    return nullptr;
}

} // namespace relvano
