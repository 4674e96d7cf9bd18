// What the zombies and their gore read of the run, the player and the other managers, gathered
// in one place: random draws with the game's bounds, the pool, the scrolling car and the player
// point. Every accessor tolerates a missing manager (a test scene, the menu) with a default.
#pragma once

#include "engine/Math.h"

#include <string_view>

namespace eng {
class Component;
class Scene;
class SceneObject;
class Transform;
} // namespace eng

namespace relvano {

class GameVars;
class Manager;

namespace zw {

GameVars* gameVars();
Manager* manager();

// Integer in [min, max], both ends included; float in [min, max].
int randomInt(int min, int max);
float randomDecimal(float min, float max);
// The same draws from the cosmetic source, for gore that never changes a run's outcome.
int cosmeticInt(int min, int max);
float cosmeticDecimal(float min, float max);

// The copy handed out by the pool, or nullptr (an exhausted or unknown kind, no pool yet).
eng::SceneObject* request(std::string_view kind, eng::Vec2 at);
// Hands the object back to the pool; without a pool it is only switched off.
void giveBack(eng::SceneObject& object);

// The car's scroll move of one physics step with the given factor.
void scrollMove(eng::Transform& t, float factor);
bool stopGroundSpeed();
bool isGameOver();

// The journey: the doors stand open; the station the train heads to or stands at; the train
// stands at the station with this number.
bool doorIsOpen();
int stageNum();
bool stoppedAtStation(int number);

// The kill and headshot windows of the game manager's combo banners.
void countKillForCombo();
void countHeadshotForCombo();

// (player x - 7, player y); false when there is no player.
bool playerPoint(eng::Vec2& out);
// The player is swinging the bat right now.
bool playerIsBatting();
// The player's life (1 when there is no player).
float playerLife();
// The bat's impact sound of the player's character.
void playerBatHitSound();
// The bat's damage from the weapon catalogue (entry 0).
float batDamage();

// Living zombies (tagged "enemy", not dead).
int enemyCount();
int countTag(eng::Scene& scene, std::string_view tag);

// Every 2D collider on the object itself.
void setColliders2D(eng::SceneObject& o, bool on);

void show(eng::SceneObject* o);
void hide(eng::SceneObject* o);
bool isShown(const eng::SceneObject* o);

// One-shot effect by clip name (the sound system's clip fields carry the same names).
void playClip(eng::Scene& scene, std::string_view clip, float volume);

} // namespace zw
} // namespace relvano
