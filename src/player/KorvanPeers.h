// What the player asks of the other subsystems' managers, in one place: the station's stop
// flags, the chosen character, the start weapon, the journey objects it looks at, and calls by
// name to operations that a manager may not offer (a missing one is skipped quietly). A scene
// without one of these managers reads as a moving train, Yelma, station 0.
#pragma once

#include "engine/Value.h"

#include <span>
#include <string>
#include <string_view>

namespace eng {
class Component;
class Runtime;
class Scene;
class SceneObject;
} // namespace eng

namespace relvano::korvanPeers {

bool developmentBuild();
bool currentlyOnStation();
bool trainIsOnStop();
int stageNum();
int charKind();
int weaponTestIndex();
// The sound manager's StopAllSounds, or every voice when there is none.
void stopAllSounds(eng::Runtime& runtime);
void turnOffSubway();

// The journey's objects: the virus cloud, the outside-station game's boarding arrow, witch tip
// screen and card icon, and the wrecked car's interior (nullptr when the scene has none).
eng::SceneObject* virusFog();
eng::SceneObject* arrowGoInsideTrain();
eng::SceneObject* witchTipScreen();
eng::SceneObject* sundoCardIcon();
eng::SceneObject* sirangTrainInside();

struct ZombieFacts {
    bool isZombie = false; // the object carries a zombie
    bool isDead = false;
    float distanceToPlayer = 0.f;
};
ZombieFacts zombieFacts(const eng::SceneObject& object);

// Calls a described operation on the components of the object that have it; one that lacks it
// is skipped without a warning. Returns how many were called.
int callIfPresent(eng::SceneObject& object, std::string_view op, std::span<const eng::Value> args = {});
int callIfPresent(eng::Component* manager, std::string_view op, std::span<const eng::Value> args = {});
// A described field of the first component on the object that has it.
bool readDescribedField(const eng::SceneObject& object, std::string_view field, eng::Value& out);

// Hands the object back to the object pool (an object no pool kind knows is left as it is).
void returnToPool(eng::SceneObject& object);
void storeInt(eng::Runtime& runtime, const std::string& key, int value);

} // namespace relvano::korvanPeers
