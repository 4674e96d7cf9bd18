// The four playable characters' fixed facts: the frame of their animation timeline at which each
// weapon action fires, the frame triggers built from those frames, and the constants applied when
// a character is used (timeline, animation offset, collider size, bat timing).
#pragma once

#include "engine/Math.h"

#include <array>
#include <string_view>

namespace relvano {

// CHAR_KIND values.
enum CharacterKind : int { kYelma = 0, kLola = 1, kBouncer = 2, kSas = 3 };
inline constexpr int kCharacterCount = 4;

// Frame numbers count across the character's whole timeline (all sequences).
struct CharacterFrameTable {
    int t_bat = 0;
    int t_batStop = 0;
    int t_batWalkAnim = 0;
    int t_hndGunFire = 0;
    int t_hndGunWalk = 0;
    int t_mc11Fr1 = 0;
    int t_mc11Fr2 = 0;
    int t_m16Fr1 = 0;
    int t_m16Fr2 = 0;
    int t_ak47Fr1 = 0;
    int t_ak47Fr2 = 0;
    int t_grenadeThrw = 0;
    int t_grenadeWlk = 0;
    int t_mp5Fr1 = 0;
    int t_mp5Fr2 = 0;
    int t_miniRevFr = 0;
    int t_miniRevWlk = 0;
    int t_slencerFr = 0;
    int t_slencerWlk = 0;
    int t_dsrtFr = 0;
    int t_dsrtWlk = 0;
    int t_minigunFr1 = 0;
    int t_minigunFr2 = 0;
    int t_minigunFr3 = 0;
    int t_snperFr = 0;
    int t_snperWlk = 0;
    int t_shotgunFr = 0;
    int t_shotgunWlk = 0;
    int t_mineFr = 0;
    int t_mineWlk = 0;
    int t_dualFr1 = 0;
    int t_dualFr2 = 0;
    int t_dualWlk = 0;
    int t_pipebombThrw = 0;
    int t_pipebombWlk = 0;
    int t_injection = 0;
    int t_alienGunFr = 0;
    int t_alienGunWlk = 0;
};

// The weapon names the character animations are cut for ("idle_" / "walk_" / "attack_" + name);
// the weapon catalogue's entries carry the same names.
namespace weapon {
inline constexpr std::string_view kBat = "pamalo";
inline constexpr std::string_view kHandgun = "handgun";
inline constexpr std::string_view kAk47 = "ak47";
inline constexpr std::string_view kDual = "dual";
inline constexpr std::string_view kM16 = "m16";
inline constexpr std::string_view kMc11 = "mc11";
inline constexpr std::string_view kGrenade = "grenade";
inline constexpr std::string_view kSilencer = "silencer";
inline constexpr std::string_view kDesert = "desert";
inline constexpr std::string_view kMiniRevolver = "minirevolver";
inline constexpr std::string_view kMp5 = "mp5";
inline constexpr std::string_view kShotgun = "shotgun";
inline constexpr std::string_view kSniper = "sniper";
inline constexpr std::string_view kMinigun = "minigun";
inline constexpr std::string_view kMine = "mine";
inline constexpr std::string_view kAlienGun = "aliengun";
inline constexpr std::string_view kPipeBomb = "pipebomb";
inline constexpr std::string_view kFlameThrower = "flamethrower";

inline constexpr std::array<std::string_view, 18> kAll = {
    kBat,          kHandgun, kAk47,    kDual,   kM16,     kMc11, kGrenade,  kSilencer, kDesert,
    kMiniRevolver, kMp5,     kShotgun, kSniper, kMinigun, kMine, kAlienGun, kPipeBomb, kFlameThrower};
} // namespace weapon

// One frame trigger: at `frame` the animation calls the player's `op`. `sequence` is the
// sequence the frame belongs to ("attack_ak47", "injection"), which the timelines must honour.
struct FrameTriggerRow {
    int frame = 0;
    std::string_view op;
    std::string_view sequence;
};

inline constexpr std::size_t kFrameTriggerCount = 49;
using FrameTriggerList = std::array<FrameTriggerRow, kFrameTriggerCount>;

// The triggers of a frame table, in registration order. Paired frames (n and n + 1, n - 1 and n)
// make a shot or throw land even when a long frame skips one; the player's double-fire and
// double-throw guards keep it to one.
FrameTriggerList frameTriggers(const CharacterFrameTable& frames);

struct CharacterSpec {
    CharacterKind kind = kYelma;
    std::string_view timeline;     // data/animations/<timeline>.json
    std::string_view setFramesOp;  // SET_FRAMES_… on the player
    std::string_view useOp;        // USE_… on the character manager
    std::string_view ownershipKey; // slot + key = 1 when owned
    eng::Vec2 reelLocalPosition;   // the animation object under the reel parent
    eng::Vec2 colliderSize;        // the player's box collider
    float batRepititionInterval = 0.f;
    float batHitPointInterval = 0.f;
    CharacterFrameTable frames;
};

// kind outside 0..3 gets Yelma's facts (the starting character).
const CharacterSpec& characterSpec(int kind);

} // namespace relvano
