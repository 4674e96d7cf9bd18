/*
 * Drives the player through presses, timers and overlaps, and checks where it stands, what it
 * plays and which flags it changes. A test first sets the flags on the player, the game variables,
 * the manager or the station, then presses a named control or calls the player directly. It then
 * lets time pass, because much of the behaviour comes from repeating checks, animation trigger
 * frames and physics contacts and not from the call itself. The waits are therefore chosen to
 * cover such a check or sequence, and shortening one can make a test look too early. Rules with
 * several conditions are tables of cases, where neighbouring rows often differ in one condition.
 */
#include "PlayerFixture.h"

#include "core/SceneLinks.h"
#include "journey/LabasStationGame.h"

namespace relvano::test {
namespace {

// ---------------------------------------------------------------- zombie proximity

TEST_F(PlayerTest, ACloseZombieBlocksForwardButNotBackwardUntilTheNextCheckOrAStop) {
    // The second number is the distance to the player. It is a plain field, which the test changes
    // below without moving the zombie.
    Enemy& z = zombie(3.f, 5.f);
    EXPECT_FALSE(korvan->mayMalapitNaZomby) << "only the repeating check notices it";
    // Just over the 0.3 s between two checks.
    advance(0.31);
    ASSERT_TRUE(korvan->mayMalapitNaZomby);

    press("right");
    const float blockedAt = x();
    advance(0.25);
    EXPECT_FLOAT_EQ(x(), blockedAt) << "forward is blocked";
    // The right button is still held here, so walking back has to win over the blocked forward
    // press.
    press("left");
    advance(0.1);
    EXPECT_LT(x(), blockedAt) << "backward is not";

    // Releasing a move control stops and forgets the zombie at once.
    release("left");
    EXPECT_FALSE(korvan->mayMalapitNaZomby);

    // The next check sees it again; a zombie further off, or dead, does not block.
    advance(0.3);
    EXPECT_TRUE(korvan->mayMalapitNaZomby);
    // The limit is 5.5 and belongs to the blocking range: 5.6 lets the player pass, 5.5 does not.
    z.distanceToPlayer = 5.6f;
    advance(0.3);
    EXPECT_FALSE(korvan->mayMalapitNaZomby);
    z.distanceToPlayer = 5.5f;
    advance(0.3);
    EXPECT_TRUE(korvan->mayMalapitNaZomby);
    // The distance stays at 5.5, so only being dead can lift the block.
    z.isDead = true;
    advance(0.3);
    EXPECT_FALSE(korvan->mayMalapitNaZomby);
}

TEST_F(PlayerTest, TheProximityCheckRestsWhileNoRunIsLive) {
    zombie(3.f, 2.f);
    manager->IS_ON_LIVE_GAME = false;
    // Two checks would have come in this time, and the zombie at 2 is well within reach of them.
    advance(0.65);
    EXPECT_FALSE(korvan->mayMalapitNaZomby);
}

// ---------------------------------------------------------------- fire held

struct FireCase {
    const char* name;
    int weapon; // catalogue entry: 1 the main handgun (walks back on its walk frame), 2 the ak47
};

// Runs for both kinds of weapon because they end their fire differently: the handgun plays its
// shot out, the automatic loops until the release.
class FireHeldTest : public PlayerTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireHeldTest, FireHeldStopsBothDirectionsAndTheWalkPoseRearmsTheHeldButtons) {
    korvan->setWeaponPropertiesAndEquipWpn(GetParam().weapon);
    press("right");
    advance(0.1);
    const float before = x();
    // The player starts at x -1, so it really was walking before the fire stopped it.
    EXPECT_GT(before, -1.f);

    press("fire");
    const float atFire = x();
    advance(0.2);
    EXPECT_FLOAT_EQ(x(), atFire) << "forward is held while firing";
    press("left"); // refused while firing, but the button is remembered
    // The remembered state changes during the fire in both directions: left is now held, right no
    // longer is.
    release("right");
    advance(0.2);
    EXPECT_FLOAT_EQ(x(), atFire) << "backward too";
    EXPECT_TRUE(korvan->leftButtonIsPressed);

    release("fire");
    // Time for the attack to end and the walk pose to come back. It is the pose, not the release
    // of the fire button, that reads the held buttons again.
    advance(0.6);
    EXPECT_TRUE(korvan->movingBackward) << "the walk pose takes up the held left button";
    EXPECT_FALSE(korvan->movingForward) << "the released right button stays released";
    EXPECT_LT(x(), atFire);
}

INSTANTIATE_TEST_SUITE_P(Weapons, FireHeldTest,
                         ::testing::Values(FireCase{"mainHandgun", 1}, FireCase{"automatic", 2}),
                         [](const ::testing::TestParamInfo<FireCase>& p) {
                             return std::string(p.param.name);
                         });

// ---------------------------------------------------------------- frame triggers per character

class CharacterTriggersTest : public PlayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(CharacterTriggersTest, OneHandgunShotPerPressThenBackToWalking) {
    // Each character has its own timeline, so changing it means wiring the trigger frames again.
    useCharacter(*korvan, GetParam());
    // Without the full set of triggers the shots and walk poses below could not come, so the test
    // ends here.
    ASSERT_EQ(korvan->reel()->frameTriggerCount(), kFrameTriggerCount);
    korvan->setWeaponPropertiesAndEquipWpn(1);
    const int magazine = gv->magazine;
    press("fire");
    release("fire");
    advance(0.6);
    EXPECT_EQ(gv->magazine, magazine - 1) << "the paired trigger frames fire once";
    EXPECT_EQ(sequence(), "walk_handgun");
    EXPECT_FALSE(gv->stopGroundSpeed) << "walking again, the scenery scrolls";
}

TEST_P(CharacterTriggersTest, AnAutomaticFiresTwicePerLoopWhileHeld) {
    useCharacter(*korvan, GetParam());
    korvan->setWeaponPropertiesAndEquipWpn(2);
    // Enough that the second of fire does not empty the weapon.
    gv->magazine = 100;
    press("fire");
    // One second is 30 frames, or five loops with two shots each. The check below allows 8 to 12
    // shots instead of exactly 10.
    advance(1.0);
    release("fire");
    // ak47: two shots in a six-frame loop at 30 frames a second of game time.
    EXPECT_NEAR(100 - gv->magazine, 2 * 30 / 6, 2.5);
    EXPECT_EQ(sequence(), "walk_ak47");
}

TEST_P(CharacterTriggersTest, TheBatStrikesBetweenItsFramesAndWalksBack) {
    useCharacter(*korvan, GetParam());
    // The interval belongs to the character and has to follow the change.
    EXPECT_FLOAT_EQ(korvan->batHitPointInterval, characterSpec(GetParam()).batHitPointInterval);
    Enemy& z = zombie(3.f);
    press("bat");
    EXPECT_TRUE(gv->stopGroundSpeed);
    bool struck = false;
    // The strike is on only between two trigger frames. It is looked for on each frame, since a
    // single check at the end would miss it.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        struck = struck || korvan->isBattingOnAction;
    }
    EXPECT_TRUE(struck);
    EXPECT_FALSE(korvan->isBattingOnAction);
    EXPECT_EQ(sequence(), "walk_pamalo");
    // The strike may last several frames, but one swing hits the same zombie once.
    EXPECT_EQ(z.batHits, 1);
}

INSTANTIATE_TEST_SUITE_P(AllCharacters, CharacterTriggersTest,
                         ::testing::Values(kYelma, kLola, kBouncer, kSas),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(characterSpec(p.param).timeline);
                         });

TEST_F(PlayerTest, UsingACharacterRebuildsItsAnimationAndRewiresTheOverlays) {
    // Kept only to compare the pointers: the overlay must be found again in the new character's
    // objects.
    eng::SceneObject* oldMask = korvan->maskNormal;
    characters->USE_SAS();
    frames(1);
    EXPECT_EQ(characters->CHAR_KIND, kSas);
    EXPECT_EQ(korvan->frames.t_mc11Fr2, 282);
    EXPECT_NE(korvan->maskNormal, oldMask);
    // Exactly one child: the old reel has to go when the new one comes, or both bodies would be
    // drawn.
    EXPECT_EQ(korvan->gameObject().findChild("reelParent")->children().size(), 1u);
    EXPECT_TRUE(korvan->WEP_POINT_GEN_SAS->activeSelf());
    EXPECT_FALSE(korvan->WEP_POINT_GEN_YELMA->activeSelf());
    // The collider sits on the child named Yelma whoever is played, and only its size changes with
    // the character.
    EXPECT_EQ(korvan->gameObject().findChild("Yelma")->getComponent<eng::Collider2D>()->size.x, 2.f);
    EXPECT_EQ(sequence(), "idle_pamalo");
}

// ---------------------------------------------------------------- bounds

struct BoundCase {
    const char* name;
    bool iPad;
    bool outsideGame;
    // With the arrow shown, the range outside reaches as far as the boarding arrow.
    bool arrowShown;
    const char* control;
    float expected;
};

class BoundsTest : public PlayerTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(BoundsTest, ThePlayerStopsAtTheEndOfItsRange) {
    const BoundCase& c = GetParam();
    manager->IS_IPAD = c.iPad;
    korvan->reset();
    gv->IS_ON_TRAINSTOP_MODE = c.outsideGame;
    eng::SceneObject& arrow = rt.scene().createObject("arrowGoInsideTrain", nullptr, c.arrowShown);
    // The player reads the arrow through this component, so it is linked before the first press.
    auto& outside = rt.scene().createObject("LabasStationGame").addComponent<LabasStationGame>();
    outside.arrowGoInsideTrain = &arrow;
    // Fast enough to cover even the longest way, from -1 to 12, within the 3 s below. Where the
    // player then stands is the limit.
    korvan->moveSpeed = korvan->moveSpeedBackward = 0.3f;
    press(c.control);
    advance(3.0);
    // The player must end on the limit itself. Steps of 0.3 from -1 would never land on 4.5 or
    // -0.78 unless x were set to the bound.
    EXPECT_FLOAT_EQ(x(), c.expected);
}

// The same press to the right ends at 4.5 in the car, at 6.5 outside and at 12 with the arrow
// shown.
INSTANTIATE_TEST_SUITE_P(
    Ends, BoundsTest,
    ::testing::Values(BoundCase{"left", false, false, false, "left", -1.7f},
                      BoundCase{"leftOnATablet", true, false, false, "left", -0.78f},
                      BoundCase{"rightInTheCar", false, false, false, "right", 4.5f},
                      BoundCase{"rightOutside", false, true, false, "right", 6.5f},
                      BoundCase{"rightToTheBoardingArrow", false, true, true, "right", 12.f}),
    [](const ::testing::TestParamInfo<BoundCase>& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- cannon duck

struct CannonCase {
    const char* name;
    bool mainHandgun;
    bool batDrawn;
    int inFront;
    int deadInFront;
    int further; // beyond x 5
    float life;
    bool fires;
};

class CannonTest : public PlayerTest, public ::testing::WithParamInterface<CannonCase> {};

// Everything must hold at once: the main handgun or the drawn bat, at least four living zombies up
// to x 5, and a life of at most 0.6.
TEST_P(CannonTest, TheCannonFiresOnlyForACrowdAtLowLifeWithTheStartWeapons) {
    const CannonCase& c = GetParam();
    gv->isUsingMainHandgun = c.mainHandgun;
    gv->currentlyOnBat = c.batDrawn;
    gv->cannonDuckCounter = 3.f;
    // Placed half a unit apart from x 1 on, so even six of them end at 3.5, well within the range
    // that counts.
    for (int i = 0; i < c.inFront; ++i)
        zombie(1.f + 0.5f * static_cast<float>(i));
    for (int i = 0; i < c.deadInFront; ++i)
        zombie(2.f).isDead = true;
    for (int i = 0; i < c.further; ++i)
        zombie(5.1f);
    korvan->life = c.life;
    // Time for one shot only: a second would heal by another 0.2 and take the counter down to 1.
    advance(1.25);
    EXPECT_EQ(isShown(gv->cannonDuckGmObj), c.fires);
    EXPECT_FLOAT_EQ(korvan->life, c.fires ? c.life + 0.2f : c.life) << "heals a fifth of the start life";
    EXPECT_FLOAT_EQ(gv->cannonDuckCounter, c.fires ? 2.f : 3.f);
    // Counts the shots since the last station, apart from the charges left.
    EXPECT_EQ(gv->cannonCounterStation, c.fires ? 1 : 0);
}

// The rows sit on the limits: 4 in front at life 0.6 fires, while 3 in front with 3 beyond x 5
// does not, nor does a crowd of 6 at 0.61.
INSTANTIATE_TEST_SUITE_P(
    Rules, CannonTest,
    ::testing::Values(CannonCase{"handgunCrowdLowLife", true, false, 4, 0, 0, 0.6f, true},
                      CannonCase{"batDrawnOverABonusWeapon", false, true, 5, 0, 0, 0.3f, true},
                      CannonCase{"bonusWeapon", false, false, 6, 0, 0, 0.3f, false},
                      CannonCase{"threeInFront", true, true, 3, 0, 3, 0.3f, false},
                      CannonCase{"deadOnesDoNotCount", true, true, 3, 2, 0, 0.3f, false},
                      CannonCase{"aboveSixtyPercent", true, true, 6, 0, 0, 0.61f, false}),
    [](const ::testing::TestParamInfo<CannonCase>& p) { return std::string(p.param.name); });

TEST_F(PlayerTest, TheCannonFiresAtMostTwiceBetweenStopsAndNotWhenOutOfCharges) {
    gv->cannonDuckCounter = 5.f;
    for (int i = 0; i < 4; ++i)
        zombie(2.f);
    auto fireRound = [&] {
        // A shot heals by 0.2, so the life is set low again before each round.
        korvan->life = 0.2f;
        hide(gv->cannonDuckGmObj); // its beam has run
        advance(1.2);
    };
    for (int i = 0; i < 3; ++i)
        fireRound();
    // Three rounds take only two charges, 5 to 3, because the third meets the limit between stops.
    EXPECT_FLOAT_EQ(gv->cannonDuckCounter, 3.f);
    gv->cannonCounterStation = 0; // a station stop
    fireRound();
    EXPECT_FLOAT_EQ(gv->cannonDuckCounter, 2.f);

    // The limit between stops is lifted here as well, so only the missing charge can hold the
    // cannon back.
    gv->cannonCounterStation = 0;
    gv->cannonDuckCounter = 0.f;
    fireRound();
    EXPECT_FALSE(isShown(gv->cannonDuckGmObj));
}

// ---------------------------------------------------------------- virus fog

struct FogCase {
    const char* name;
    bool mask;
    int character;
    float fogX;
    bool shown;
    // A harmful fog does both things, the loss of life and the infection; otherwise neither
    // happens.
    bool harms;
};

class FogTest : public PlayerTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogTest, TheFogHarmsAndInfectsOnlyAnUnmaskedPlayerInItsReach) {
    const FogCase& c = GetParam();
    // Only the kind is set and the body is not rebuilt, as the fog's rule goes by the kind alone.
    characters->CHAR_KIND = c.character;
    gv->IS_WEARING_MASK = c.mask;
    fog->fog->setActive(c.shown);
    fog->fog->transform().setPosition({c.fogX, 0.f, 0.f});
    // Covers exactly one dose of 0.033. A longer wait could add another and break the comparison.
    advance(0.26);
    EXPECT_FLOAT_EQ(korvan->life, c.harms ? 1.f - 0.033f : 1.f);
    EXPECT_EQ(gv->IS_INFECTED, c.harms);
}

// The player stands at x -1: the cloud reaches it once its x is at most 27.
INSTANTIATE_TEST_SUITE_P(Exposure, FogTest,
                         ::testing::Values(FogCase{"inReach", false, kYelma, 27.f, true, true},
                                           FogCase{"outOfReach", false, kYelma, 27.5f, true, false},
                                           FogCase{"masked", true, kYelma, 10.f, true, false},
                                           FogCase{"sas", false, kSas, 10.f, true, false},
                                           FogCase{"hidden", false, kYelma, 10.f, false, false},
                                           FogCase{"gone", false, kYelma, -68.f, true, false}),
                         [](const ::testing::TestParamInfo<FogCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(PlayerTest, TheMaskIsPutOnAndDroppedWithItsOverlay) {
    // Two in stock, so using one leaves a count that differs from an empty stock.
    manager->mask_count = 2;
    // Shown first, so that finding it hidden afterwards says something.
    show(manager->buttonUseMask);
    korvan->USE_MASK();
    EXPECT_TRUE(gv->IS_WEARING_MASK);
    EXPECT_EQ(manager->mask_count, 1);
    EXPECT_TRUE(isShown(korvan->maskNormal));
    EXPECT_FALSE(isShown(manager->buttonUseMask));
    EXPECT_EQ(plays("soundPlasticTab"), 1);
    korvan->IlaglagAngMask();
    EXPECT_FALSE(gv->IS_WEARING_MASK);
    EXPECT_FALSE(isShown(korvan->maskNormal));
}

// ---------------------------------------------------------------- antidote

struct InjectionCase {
    const char* name;
    bool atStation;
    const char* control;
    // Says whether the first press ends the injection. In no case does that same press also walk.
    bool cancels;
};

class InjectionTest : public PlayerTest, public ::testing::WithParamInterface<InjectionCase> {};

TEST_P(InjectionTest, WhatEndsTheInjectionsHoldOnThePlayer) {
    const InjectionCase& c = GetParam();
    station->CURRENTLY_ON_STATION = c.atStation;
    // Needed: without an infection the antidote does nothing.
    gv->IS_INFECTED = true;
    manager->antidote_count = 2;
    korvan->HEAL_ANTIDOTE();
    ASSERT_TRUE(korvan->isInjecting);
    EXPECT_FALSE(gv->IS_INFECTED);
    EXPECT_EQ(manager->antidote_count, 1);
    EXPECT_EQ(sequence(), "injection");

    const float before = x();
    press(c.control);
    EXPECT_EQ(korvan->isInjecting, !c.cancels);
    EXPECT_FALSE(korvan->movingForward) << "the cancelling press does nothing more";
    // The player stays put in every case, either because the injection still holds it or because
    // the press was spent on ending it.
    advance(0.1);
    EXPECT_FLOAT_EQ(x(), before);
    if (c.atStation) {
        // The control has to be let go and pressed anew, as holding on does not turn the
        // cancelling press into a walk.
        release(c.control);
        press(c.control);
        advance(0.1);
        EXPECT_GT(x(), before) << "the next press walks";
    }
}

// In the train a move leaves the injection running while fire and bat end it. At a station a move
// ends it too.
INSTANTIATE_TEST_SUITE_P(Presses, InjectionTest,
                         ::testing::Values(InjectionCase{"moveInTheTrain", false, "right", false},
                                           InjectionCase{"fireInTheTrain", false, "fire", true},
                                           InjectionCase{"batInTheTrain", false, "bat", true},
                                           InjectionCase{"moveAtAStation", true, "right", true}),
                         [](const ::testing::TestParamInfo<InjectionCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(PlayerTest, TheInjectionEndsOnItsLastFramesAndWalksOnWithTheHeldButton) {
    gv->IS_INFECTED = true;
    korvan->HEAL_ANTIDOTE();
    press("right"); // refused in the moving train, remembered
    advance(1.0);
    EXPECT_FALSE(korvan->isInjecting);
    // This flag outlasts isInjecting on purpose of the check below: while it is set, the remaining
    // trigger frames do not run the end again.
    EXPECT_TRUE(korvan->isCurrentlyInjecting) << "the end runs once for the three trigger frames";
    EXPECT_TRUE(korvan->movingForward);
    EXPECT_FALSE(gv->stopGroundSpeed);
    // The flag has to clear later, or the next injection could not run its end.
    advance(1.0);
    EXPECT_FALSE(korvan->isCurrentlyInjecting);
}

TEST_F(PlayerTest, AnAntidoteNeedsAnInfectionAndALivingPlayer) {
    // Refused because there is no infection yet. The second try below has one, but the player is
    // dead.
    korvan->HEAL_ANTIDOTE();
    EXPECT_FALSE(korvan->isInjecting);
    gv->IS_INFECTED = true;
    korvan->isDead = true;
    korvan->HEAL_ANTIDOTE();
    EXPECT_FALSE(korvan->isInjecting);
    // The refused antidote does not cure, so the infection is still there.
    EXPECT_TRUE(gv->IS_INFECTED);
}

// ---------------------------------------------------------------- death, zombification, phone

TEST_F(PlayerTest, DeathWhileThePhoneRingsCancelsTheScheduledSilencing) {
    Enemy& z = zombie(8.f);
    korvan->phoneCall();
    ASSERT_TRUE(gv->SON_IS_CALLING);
    EXPECT_TRUE(isShown(korvan->phone));
    EXPECT_EQ(plays("rington"), 1);
    // The ringing alerts the zombie once, at the start of the call.
    EXPECT_EQ(z.alerts, 1);
    korvan->phoneCall();
    EXPECT_EQ(plays("rington"), 1) << "a second call while ringing does nothing";

    // The silencing is scheduled by hand, so its time is known to the test.
    korvan->invoke("stopPhoneCall", 1.f);
    korvan->gotoAnimationDead();
    // Past the second at which the silencing was due. The phone still ringing shows that death
    // dropped the timer.
    advance(1.1);
    EXPECT_TRUE(gv->SON_IS_CALLING);
    EXPECT_TRUE(isShown(korvan->phone));
}

// The counterpart of the test above: with the player alive, the same timer and the same wait do
// silence the phone.
TEST_F(PlayerTest, ThePhoneIsSilencedWhenItsTimeComes) {
    korvan->phoneCall();
    korvan->invoke("stopPhoneCall", 1.f);
    advance(1.1);
    EXPECT_FALSE(gv->SON_IS_CALLING);
    EXPECT_FALSE(isShown(korvan->phone));
}

struct EndCase {
    const char* name;
    bool firstDies; // else turns
    bool secondDies;
    int cries;
    int turns;
};

class EndOfPlayerTest : public PlayerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfPlayerTest, DeathAndTransformationEachRunOnce) {
    const EndCase& c = GetParam();
    // One helper for both ends, so that the table can put them in either order.
    auto end = [&](bool dies) { dies ? korvan->gotoAnimationDead() : korvan->transformToZomby(); };
    end(c.firstDies);
    // Comes while the player is already dead and must change nothing, whichever of the two it is.
    end(c.secondDies);
    EXPECT_TRUE(korvan->isDead);
    EXPECT_TRUE(gv->stopGroundSpeed);
    // Both ends play the same sequence, so only the sounds below tell which one ran.
    EXPECT_EQ(sequence(), "zombie");
    EXPECT_EQ(plays("aruy"), c.cries);
    EXPECT_EQ(plays("infectedYelma"), c.turns);
    // The game over comes with a delay, and this wait has to cover it.
    advance(2.0);
    EXPECT_TRUE(gv->isGameOver);
    // Ending the player twice must not end the game twice.
    EXPECT_EQ(GameVars::gameOverCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Twice, EndOfPlayerTest,
    ::testing::Values(EndCase{"dieTwice", true, true, 1, 0}, EndCase{"turnTwice", false, false, 0, 1},
                      EndCase{"dieThenTurn", true, false, 1, 0}, EndCase{"turnThenDie", false, true, 0, 1}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

// The stage matters because the cry can change as the journey goes on.
struct CryCase {
    const char* name;
    int character;
    int stage;
    const char* clip; // nullptr: silent
};

class DeathCryTest : public PlayerTest, public ::testing::WithParamInterface<CryCase> {};

// For Yelma the cry changes between stages 5 and 6, and Lola's late cry is the same clip.
TEST_P(DeathCryTest, EachCharacterDiesWithItsOwnCry) {
    const CryCase& c = GetParam();
    characters->CHAR_KIND = c.character;
    station->stage_num = c.stage;
    korvan->gotoAnimationDead();
    // At most one sound in all, so a second cry beside the expected one would be noticed. For the
    // silent case the list has to be empty.
    ASSERT_LE(rt.audio.played().size(), 1u);
    if (c.clip)
        EXPECT_EQ(plays(c.clip), 1);
    else
        EXPECT_TRUE(rt.audio.played().empty());
}

INSTANTIATE_TEST_SUITE_P(Cries, DeathCryTest,
                         ::testing::Values(CryCase{"yelmaEarly", kYelma, 5, "aruy"},
                                           CryCase{"yelmaLate", kYelma, 6, "susGinuu"},
                                           CryCase{"lolaLate", kLola, 9, "susGinuu"},
                                           CryCase{"bouncer", kBouncer, 2, "soundBouncerZombie"},
                                           CryCase{"sas", kSas, 2, nullptr}),
                         [](const ::testing::TestParamInfo<CryCase>& p) {
                             return std::string(p.param.name);
                         });

// ---------------------------------------------------------------- contacts

TEST_F(PlayerTest, ContactsAreTestedInOrderWithTheCardBeforeTheGuard) {
    // Set before the contacts, as a finished run is what the guard looks at.
    gv->isGameOver = true;
    pickup("mapInGameCard");
    Pickup& duck = pickup("duck", "duck");
    // Pickups are taken by overlap, so physics has to run before anything can be checked.
    frames(2);
    EXPECT_EQ(plays("getTicket"), 1) << "the route card is taken even after the run";
    // The card is saved under the name of the current save file, so it belongs to that save.
    EXPECT_EQ(rt.prefs().getInt(gv->saveFileName + "mapcardIsGeted"), 1);
    EXPECT_EQ(duck.collected, 0) << "nothing else is";

    gv->isGameOver = false;
    // A new duck, whose overlap begins only after the guard is lifted.
    Pickup& second = pickup("duck", "duck");
    frames(2);
    EXPECT_EQ(second.collected, 1);
}

TEST_F(PlayerTest, ABonusBagEquipsItsWeaponAndCountsTheBag) {
    Pickup& bag = pickup("bonusWeapon", "bonusWeapon");
    bag.chosen = 1; // catalogue entry 3
    frames(2);
    EXPECT_EQ(korvan->kindIndex, 3);
    EXPECT_EQ(gv->weaponName, "dual");
    EXPECT_EQ(gv->weaponBonusCounter, 1);
    // The bag goes back once, although the overlap could go on over further steps.
    EXPECT_EQ(bag.returned, 1);
}

TEST_F(PlayerTest, AHealthBagHealsAThirdOfTheStartLifeCappedAtIt) {
    manager->healthbag_count = 2;
    korvan->life = 0.5f;
    pickup("healthBag");
    frames(2);
    // The bag gives 0.35 here: 0.5 becomes 0.85.
    EXPECT_FLOAT_EQ(korvan->life, 0.85f);
    EXPECT_EQ(manager->healthbag_count, 1);
    // 0.9 + 0.35 would be 1.25, which is cut to the start life of 1.
    korvan->life = 0.9f;
    pickup("healthBag");
    frames(2);
    EXPECT_FLOAT_EQ(korvan->life, 1.f);
}

TEST_F(PlayerTest, APassengerIsTouchedOnEveryPhysicsStepOfTheOverlap) {
    Pickup& passenger = pickup("normalModeGirl", "survivor");
    // Touches are compared with physics steps and not with frames: half a second has 25 steps of
    // 0.02 s but 30 frames at 60 a second.
    const std::int64_t before = rt.time.fixedStepCount;
    advance(0.5);
    const std::int64_t steps = rt.time.fixedStepCount - before;
    // One step either way is allowed, for the step on which the overlap is first seen.
    EXPECT_NEAR(passenger.touched, steps, 1);
    // Far outside the player's reach, so the touches have to stop.
    passenger.gameObject().transform().setPosition({30.f, 0.f, 0.f});
    const int touched = passenger.touched;
    advance(0.2);
    EXPECT_EQ(passenger.touched, touched) << "leaving the overlap does nothing";
}

// ---------------------------------------------------------------- run start

TEST_F(PlayerTest, ARunStartsWalkingWithTheBatAndTheStartWeapon) {
    korvan->life = 1.4f;
    // These flags and the position are left as a finished run could leave them, so that reset()
    // has something to undo.
    korvan->isDead = true;
    korvan->isMouseDown = true;
    korvan->leftButtonIsPressed = true;
    korvan->transform().setPosition({3.f, 0.f, 0.f});
    korvan->reset();
    EXPECT_FALSE(korvan->isDead);
    EXPECT_FALSE(korvan->isMouseDown);
    EXPECT_FALSE(korvan->leftButtonIsPressed);
    EXPECT_TRUE(korvan->isWalking);
    // The life at the start of the run becomes the start life, even above 1.
    EXPECT_FLOAT_EQ(korvan->originalLife, 1.4f);
    EXPECT_FLOAT_EQ(x(), -1.f);
    EXPECT_FLOAT_EQ(korvan->transform().position().y, -1.92f);
    EXPECT_EQ(korvan->kindIndex, 1);
    EXPECT_TRUE(gv->isUsingMainHandgun);
    // The start weapon is equipped but the bat is in hand, so the walk sequence below is the bat's
    // and not walk_handgun.
    EXPECT_TRUE(gv->currentlyOnBat);
    EXPECT_EQ(sequence(), "walk_pamalo");
    EXPECT_TRUE(isShown(korvan->nightVissionOnFaceNormal)) << "the goggles have charge";
}

} // namespace
} // namespace relvano::test
