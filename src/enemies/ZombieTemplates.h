// Builders of the pool templates the zombies bring: the seven zombie kinds, and the gore their
// deaths request — blood drops, head pieces, floor splashes, the dropped police shield and
// strong armour, the blown-up bodies ("bomb_" + a zombie's template name), and the zombies
// walking along a station's platform to the car's door ("stationZomby").
//
// A zombie copy is laid out as (object names in quotes, the Enemy field each one fills):
//   root "enemyThief" …  tag "enemy", layer kEnemyLayer: Enemy, kinematic Rigidbody2D, solid box
//     "body"        Sprite (the kind's puppet, see ZombieKinds.h), StateAnimator, EnemyAnimation
//                                                                     -> mySpriteAnimation, myRender
//     "headFly"     Sprite "zombie_<kind>_head", state "headFly"     -> headAnim (hidden)
//     "headSplash"  Sprite "head_blood", state "headSplash"          -> headSplash (hidden)
//     "ash"         Sprite "ash_pile", state "ash"                   -> ashAnimation (hidden)
//     "fire"        Sprite "flame" stood upright, looping "burn"     -> fireGameObj (hidden)
//     "eyes"        Sprite "fx_eyes" on sorting layer "EYES"         -> eye (hidden)
//     "gulat"       Sprite "fx_startled"                             -> gulatGmObj (hidden)
//     "bloodPoint", "headPoint", "bombPoint"                         -> bloodPnt, headPoint, bombedZombyPoint
//     police only: "policeShield" (Sprite "police_shield"), "strongArmor" with child
//     "armorSprite" (Sprite "strong_armor")                          -> policeShield, strongArmor
// The body object stands at the zombie's feet, 6.75 below its position (a zombie at y 2.06 has
// its feet on the car's floor with the player's), its sprite the puppets' 2.6 x 5.6 box with the
// pivot at the feet. A blown-up body is "zombie_<kind>_bombed"; blood is "blood_drop",
// "head_blood" and "blood_floor".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class PhysicsWorld;
class Scene;
class SceneObject;
} // namespace eng

namespace relvano {

// Collision layers of the zombies and of the gore that flies about (shields, blown-up bodies).
// Gore does not collide with zombies or with other gore.
inline constexpr int kEnemyLayer = 8;
inline constexpr int kGoreLayer = 9;

// Builds the copy of any kind above from its pool name; false for a kind that is not a zombie's
// nor its gore (the caller builds those).
bool buildEnemyPoolCopy(eng::SceneObject& copy, std::string_view kind);

// kind: a zombie template name ("enemyThief" … "enemyLolo"); false for an unknown kind.
bool buildZombieTemplate(eng::SceneObject& root, std::string_view kind);
// zombieKind: the zombie whose body this is ("enemyGirl" for "bomb_enemyGirl").
bool buildBombedZombyTemplate(eng::SceneObject& root, std::string_view zombieKind);
void buildBloodTemplate(eng::SceneObject& root);
void buildBloodHeadTemplate(eng::SceneObject& root);
void buildBloodFloorTemplate(eng::SceneObject& root);
// strong: "policeStrongArmor" rather than "policeShield".
void buildPoliceShieldTemplate(eng::SceneObject& root, bool strong);
// "stationZomby": a zombie walking along the platform to the door (StationZombies), drawn with
// the puppet of the kind it becomes, on the platform's layer.
void buildStationZombyTemplate(eng::SceneObject& root);

// Every template name above, zombies first.
std::vector<std::string> enemyTemplateNames();
// Registers every template above on the scene under its pool name (a scene without the rest of
// the game's pool, such as a test's).
void registerEnemyTemplates(eng::Scene& scene);
// Gore passes through zombies and other gore.
void configureEnemyLayers(eng::PhysicsWorld& physics);

} // namespace relvano
