/*
 * Binds the relay's methods to string names for lookup and passes each call on through the enemy
 * pointer. While that pointer is null the calls do nothing.
 */
#include "enemies/EnemyAnimation.h"

#include "enemies/Enemy.h"

namespace relvano {

// Callers find an operation by its string, so a changed string cuts them off even when the method
// stays.
void EnemyAnimation::describe(eng::Describer& d) {
    d.op("reset", &EnemyAnimation::reset);
    d.op("biteAgain", &EnemyAnimation::biteAgain);
    d.op("minusLfeOnBite", &EnemyAnimation::minusLfeOnBite);
    d.op("gotoEnemyWalk", &EnemyAnimation::gotoEnemyWalk);
    d.op("gotoWalkLolo", &EnemyAnimation::gotoWalkLolo);
    d.op("callGameOver", &EnemyAnimation::callGameOver);
}

void EnemyAnimation::reset() {
    if (enemy) enemy->poolMe();
}

void EnemyAnimation::biteAgain() {
    if (enemy) enemy->BITE_NOW();
}

void EnemyAnimation::minusLfeOnBite() {
    if (enemy) enemy->MINUS_LIFE_PLAYER();
}

void EnemyAnimation::gotoEnemyWalk() {
    if (enemy) enemy->gotoAnimationWalk();
}

void EnemyAnimation::gotoWalkLolo() {
    if (enemy) enemy->gotoAnimationWalkLolo();
}

} // namespace relvano
