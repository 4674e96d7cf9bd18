/*
 * Holds the fixed data of each playable character and turns a character's frame numbers into a
 * list of calls to make during its animations. characterSpec picks a character's row, which ends
 * with its frame table; frameTriggers takes such a table and pairs its frames with call and
 * animation names. Those names are the same for all characters, so only the frame numbers differ
 * between them. The data is constant, and neither function depends on the other having run.
 */
#include "player/CharacterData.h"

namespace relvano {
namespace {

// Field order as in CharacterFrameTable.
constexpr CharacterFrameTable kYelmaFrames{43,  49,  53,  88,  96,  257, 260, 212, 215, 129, 131, 299, 307,
                                           464, 467, 421, 434, 338, 348, 378, 391, 584, 585, 586, 540, 552,
                                           496, 508, 625, 631, 175, 178, 182, 794, 802, 664, 742, 756};
// Values are bound to fields by position alone. Swapping two still compiles and silently moves a
// shot or a throw to another weapon's frame, so a change here has to be checked against the field
// order.
constexpr CharacterFrameTable kLolaFrames{
    60,  66,  70,  131, 139, 392, 394, 331, 333, 203,  205,  458, 463, 730, 732,  664,  670,  523,  529,
    591, 602, 940, 941, 942, 866, 879, 792, 805, 1014, 1019, 265, 268, 270, 1191, 1195, 1050, 1113, 1125};
constexpr CharacterFrameTable kBouncerFrames{
    77,  80,  86,  139, 151, 406, 408, 349, 351, 208,  210,  465, 472, 726, 728,  663,  669,  529,  537,
    595, 605, 930, 931, 932, 858, 869, 786, 797, 1000, 1005, 285, 288, 292, 1171, 1173, 1036, 1096, 1108};
// SAS's second mc11 frame lies before the first; both are registered as they are.
constexpr CharacterFrameTable kSasFrames{44,  50,  54,  98,  105, 285, 282, 238, 241, 145, 147, 327, 336,
                                         517, 520, 472, 477, 380, 385, 426, 431, 652, 654, 655, 607, 612,
                                         561, 566, 709, 720, 188, 193, 196, 838, 849, 738, 781, 795};

// characterSpec finds a row by its position, so a row's place must equal the constant it begins
// with. Reordering the rows, or adding one in the middle, without changing the constants would
// hand out another character's data.
constexpr std::array<CharacterSpec, kCharacterCount> kCharacters{{
    {kYelma,
     "yelma",
     "SET_FRAMES_YELMA",
     "USE_YELMA",
     "nanay_unlocked",
     {-1.15f, 0.025f},
     {1.4f, 5.02f},
     0.4233f,
     0.1233f,
     kYelmaFrames},
    {kLola,
     "lola",
     "SET_FRAMES_LOLA",
     "USE_LOLA",
     "grandma_unlocked",
     {-1.06f, 1.03f},
     {1.5f, 5.02f},
     0.433f,
     0.12f,
     kLolaFrames},
    {kBouncer,
     "bouncer",
     "SET_FRAMES_BOUNCER",
     "USE_BOUNCER",
     "bouncer_unlocked",
     {-2.65f, -3.45f},
     {2.f, 5.02f},
     0.4592f,
     0.1233f,
     kBouncerFrames},
    {kSas,
     "sas",
     "SET_FRAMES_SAS",
     "USE_SAS",
     "sas_unlocked",
     {0.f, 0.25f},
     {2.f, 5.02f},
     0.4477f,
     0.1233f,
     kSasFrames},
}};

} // namespace

// A kind below zero or past the last row gives Yelma's row instead of reading outside the array.
// The reference points into constant data that lives as long as the program, so callers may keep
// it.
const CharacterSpec& characterSpec(int kind) {
    if (kind < 0 || kind >= kCharacterCount) return kCharacters[kYelma];
    return kCharacters[static_cast<std::size_t>(kind)];
}

// Some entries are worked out from a neighbouring frame instead of having a field of their own. A
// handgun fire frame of 88 registers FIRE_WEAPON at 89 and 88, while a grenade throw frame of 299
// registers THROW_BOMB at 298 and 299. Changing the one field therefore moves both entries.
FrameTriggerList frameTriggers(const CharacterFrameTable& f) {
    constexpr std::string_view bat = "BAT_MO_SILA", batStop = "BAT_STOP", batWalk = "playWalkBatAnimation";
    constexpr std::string_view fire = "FIRE_WEAPON", thrw = "THROW_BOMB", walk = "playWalkAnimation";
    constexpr std::string_view afterInject = "playWalkAnimationAfterInject";
    // Entries are not sorted by frame: an injection frame of 200 gives 197, 199 and 198, and 200
    // itself gets no entry. Code that walks the list must not stop at the first larger frame.
    return {{
        {f.t_bat, bat, "attack_pamalo"},
        {f.t_batStop, batStop, "attack_pamalo"},
        {f.t_batWalkAnim, batWalk, "attack_pamalo"},
        {f.t_hndGunFire + 1, fire, "attack_handgun"},
        {f.t_hndGunFire, fire, "attack_handgun"},
        {f.t_hndGunWalk, walk, "attack_handgun"},
        {f.t_mc11Fr1, fire, "attack_mc11"},
        {f.t_mc11Fr2, fire, "attack_mc11"},
        {f.t_m16Fr1, fire, "attack_m16"},
        {f.t_m16Fr2, fire, "attack_m16"},
        {f.t_ak47Fr1, fire, "attack_ak47"},
        {f.t_ak47Fr2, fire, "attack_ak47"},
        {f.t_grenadeThrw - 1, thrw, "attack_grenade"},
        {f.t_grenadeThrw, thrw, "attack_grenade"},
        {f.t_grenadeWlk, walk, "attack_grenade"},
        {f.t_mp5Fr1, fire, "attack_mp5"},
        {f.t_mp5Fr2, fire, "attack_mp5"},
        {f.t_miniRevFr + 1, fire, "attack_minirevolver"},
        {f.t_miniRevFr, fire, "attack_minirevolver"},
        {f.t_miniRevWlk, walk, "attack_minirevolver"},
        {f.t_slencerFr + 1, fire, "attack_silencer"},
        {f.t_slencerFr, fire, "attack_silencer"},
        {f.t_slencerWlk, walk, "attack_silencer"},
        {f.t_dsrtFr + 1, fire, "attack_desert"},
        {f.t_dsrtFr, fire, "attack_desert"},
        {f.t_dsrtWlk, walk, "attack_desert"},
        {f.t_minigunFr1, fire, "attack_minigun"},
        {f.t_minigunFr2, fire, "attack_minigun"},
        {f.t_minigunFr3, fire, "attack_minigun"},
        {f.t_snperFr + 1, fire, "attack_sniper"},
        {f.t_snperFr, fire, "attack_sniper"},
        {f.t_snperWlk, walk, "attack_sniper"},
        {f.t_shotgunFr, fire, "attack_shotgun"},
        {f.t_shotgunFr + 1, fire, "attack_shotgun"},
        {f.t_shotgunWlk, walk, "attack_shotgun"},
        {f.t_mineFr - 1, thrw, "attack_mine"},
        {f.t_mineFr, thrw, "attack_mine"},
        {f.t_mineWlk, walk, "attack_mine"},
        {f.t_dualFr1, fire, "attack_dual"},
        {f.t_dualFr2, fire, "attack_dual"},
        {f.t_dualWlk, walk, "attack_dual"},
        {f.t_pipebombThrw - 1, thrw, "attack_pipebomb"},
        {f.t_pipebombThrw, thrw, "attack_pipebomb"},
        {f.t_pipebombWlk, walk, "attack_pipebomb"},
        {f.t_alienGunFr, fire, "attack_aliengun"},
        {f.t_alienGunWlk, walk, "attack_aliengun"},
        {f.t_injection - 3, afterInject, "injection"},
        {f.t_injection - 1, afterInject, "injection"},
        {f.t_injection - 2, afterInject, "injection"},
    }};
}

} // namespace relvano
