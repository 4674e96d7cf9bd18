// The three bosses in the game scene: the tank's sounds, its knock-down and its immunity to
// blasts; the witch's calm, her anger and her kill, and the card she leaves when she walks past;
// dila's wait for a weapon worth stealing, the theft or the bite, and its way back out.
#include "enemies/BossFixture.h"

#include "core/CountdownTimer.h"
#include "core/ObjectPool.h"
#include "journey/LabasStationGame.h"
#include "run/GameVars.h"

#include "player/MineBomb.h"

#include "engine/Collider2D.h"
#include "engine/Log.h"

namespace relvano::test {
namespace {

using Bosses = BossFixture;

// The sounds run on the clock: the arrival at once, the entrance between 2.9 and 3.05 s, the
// breath by 5.05 s. The advances add up, so changing one moves the later checks as well.
TEST_F(Bosses, TankArrivesWithItsSoundsKnocksThePlayerToASliverAndLeavesPastTheLeftEnd) {
    gv().ShowAttackEnemyTankNow();
    SuperZomby& tank = boss(gv().superZomby_tank);
    EXPECT_TRUE(tank.isTank);
    EXPECT_EQ(rt.scene().countWithTag("superZomby"), 1);
    EXPECT_EQ(played("soundTankArrival"), 1);
    advance(2.9);
    EXPECT_EQ(played("soundTankEntrance"), 0);
    advance(0.15);
    EXPECT_EQ(played("soundTankEntrance"), 1);
    EXPECT_EQ(played("sounTankeBreath"), 0);
    advance(2.0);
    EXPECT_EQ(played("sounTankeBreath"), 1);
    EXPECT_GT(played("tankFoot1"), 0);

    // Its touch leaves exactly 0.23 of life, raising a lower one, and kills no one.
    for (float before : {1.f, 0.1f}) {
        player().life = before;
        putAt(tank, playerX() + 0.5f);
        advance(0.1);
        // Moving the tank away and letting time pass ends the contact, so the second pass makes a
        // new touch, this time with a life of 0.1 that has to rise to 0.23.
        putAt(tank, 20.f);
        advance(0.05);
        EXPECT_FLOAT_EQ(player().life, 0.23f) << "life before " << before;
        EXPECT_FALSE(player().isDead);
    }
    EXPECT_GT(played("soundPunch1"), 0);

    putAt(tank, -15.9f);
    advance(0.1);
    EXPECT_FALSE(gv().superZomby_tank->activeInHierarchy());
}

TEST_F(Bosses, BlastsAndMinesLeaveTheTankUnharmedButKillDila) {
    SuperZomby& tank = show(gv().superZomby_tank);
    advance(0.1);
    putAt(tank, 4.f);
    const float life = tank.life;
    // A null here would mean there is no blast to be immune to, so the test stops instead of
    // passing for the wrong reason.
    ASSERT_NE(ObjectPool::instance->GetObjectForType("explotion", true, {4.f, -1.f}, 0), nullptr);
    ASSERT_NE(ObjectPool::instance->GetObjectForType("explotionBig", true, {4.f, -1.f}, 0), nullptr);
    advance(0.1);
    EXPECT_EQ(rt.scene().countWithTag("explotion"), 2); // the blasts were there
    EXPECT_FLOAT_EQ(tank.life, life);
    EXPECT_FALSE(tank.isDead);
    gv().superZomby_tank->setActive(false);
    advance(1.0);

    SuperZomby& dila = show(gv().superZomby_dila);
    advance(0.1);
    putAt(dila, 12.f);
    // The same small blast that left the tank whole kills dila, which shows that it does work.
    // Dila stands at 12, well away from the two earlier blasts at 4.
    ASSERT_NE(ObjectPool::instance->GetObjectForType("explotion", true, {12.f, -1.f}, 0), nullptr);
    advance(0.1);
    EXPECT_TRUE(dila.isDead);
    EXPECT_EQ(played("soundDilaDead"), 1);
    advance(2.5);
    EXPECT_FALSE(gv().superZomby_dila->activeInHierarchy());
}

// Best station 0 is where an early doubling would show: the bullet would take 200 instead of 100.
// The laser call takes half the weapon damage, so the two hits together leave origLife - 150.
TEST_F(Bosses, BulletsAndTheLaserWearTheTankDownWithoutTheEarlyDoubling) {
    SuperZomby& tank = show(gv().superZomby_tank);
    gv().weaponDamage = 100.f;
    gv().overAllBestStation = 0;
    tank.minusLife(true, nullptr, false);
    EXPECT_FLOAT_EQ(tank.life, tank.origLife - 100.f);
    tank.minusLife(false, nullptr, true);
    EXPECT_FLOAT_EQ(tank.life, tank.origLife - 150.f);
    // A hit far beyond the remaining life must leave exactly 0 and not a negative number.
    gv().weaponDamage = 1e6f;
    tank.minusLife(true, nullptr, false);
    EXPECT_TRUE(tank.isDead);
    EXPECT_FLOAT_EQ(tank.life, 0.f);
    EXPECT_EQ(played("sounTankDead"), 1);
    tank.minusLife(true, nullptr, false); // a second kill changes nothing
    EXPECT_EQ(played("sounTankDead"), 1);
    // From here 2.55 + 3 s pass, more than the 5.05 s by which an arriving tank has made both
    // sounds, so a cue still pending after death would be heard.
    advance(2.55);
    EXPECT_FALSE(gv().superZomby_tank->activeInHierarchy());
    // Killed before its entrance and breath, it makes neither.
    advance(3.0);
    EXPECT_EQ(played("soundTankEntrance"), 0);
    EXPECT_EQ(played("sounTankeBreath"), 0);
}

TEST_F(Bosses, CalmWitchIgnoresATouchBulletsOnlyAngerHerOnceAndAngrySheKills) {
    LabasStationGame::instance->ShowWitch();
    SuperZomby& witch = boss(gv().superZomby_witch);
    ASSERT_TRUE(gv().superZomby_witch->activeInHierarchy());
    advance(0.1);
    putAt(witch, playerX() + 0.5f);
    advance(0.1);
    EXPECT_FALSE(player().isDead);
    EXPECT_FLOAT_EQ(player().life, 1.f);
    // Contact is harmless while she is calm and deadly once she is angry. She is moved away before
    // the shots, since anger raised during a touch could kill the player before her life and speed
    // are checked.
    putAt(witch, 10.f);
    advance(0.1);

    const float life = witch.life;
    witch.minusLife(true, nullptr, false);
    // The second hit finds her angry already: her speed must be 25 times the original and not 25 *
    // 25 times, and the sound must not play again.
    witch.minusLife(true, nullptr, false);
    EXPECT_TRUE(witch.isAngryNa);
    EXPECT_FLOAT_EQ(witch.life, life);
    EXPECT_FLOAT_EQ(witch.speed, witch.origSpeed * 25.f);
    EXPECT_EQ(played("soundWitchAngry"), 1);

    // Stored as 1 first, so the 0 read after the kill shows that the kill reset it and not that it
    // was unset all along.
    rt.prefs().setInt(gv().saveFileName + "waitingCalambaTrain", 1);
    putAt(witch, playerX() + 0.5f);
    advance(0.05);
    EXPECT_TRUE(player().isDead);
    EXPECT_FLOAT_EQ(player().life, 0.f);
    EXPECT_FLOAT_EQ(witch.speed, 0.f);
    EXPECT_EQ(prefInt("playerKilledByWitch"), 1);
    EXPECT_EQ(prefInt("waitingCalambaTrain"), 0);
}

TEST_F(Bosses, TheBatAngersTheWitchOnlyWithinReachAndNotPastTheLeftMark) {
    SuperZomby& witch = show(gv().superZomby_witch);
    advance(0.05);
    const eng::Vec3 p = player().transform().position();
    // The player point is 7 left of the player; the witch stands level with it.
    struct Case {
        float x;
        bool angry;
    } cases[] = {{p.x - 7.f + 5.5f, false}, {p.x - 7.f + 4.5f, true}};
    for (const Case& c : cases) {
        // Cleared so that the result belongs to this try and is not left over from an earlier one.
        witch.isAngryNa = false;
        putAt(witch, c.x);
        witch.transform().setPosition({c.x, p.y, 0.f});
        witch.CheckWitchBat();
        EXPECT_EQ(witch.isAngryNa, c.angry) << "witch at " << c.x;
    }
    witch.isAngryNa = false;
    // At -8.5 she counts as past the left mark. The message prints the distance, so a failure
    // shows how near she was.
    witch.transform().setPosition({-8.5f, p.y, 0.f});
    witch.CheckWitchBat();
    EXPECT_FALSE(witch.isAngryNa) << "distance " << witch.distanceToPlayer;
}

TEST_F(Bosses, TheWitchWalkingPastUsesTheCardOnceAndRemembersIt) {
    // The stored 7 shows that a value other than 1 can block the card too, and that it is written
    // back as 1.
    struct Case {
        int stored;
        bool usesCard;
    } cases[] = {{0, true}, {1, false}, {7, false}};
    for (const Case& c : cases) {
        rt.prefs().setInt(gv().saveFileName + "witchDoneCalamba", c.stored);
        rt.audio.clearPlayed();
        // The first pass switches the container on. Without this line the later rows would find it
        // active although no card was used.
        LabasStationGame::instance->waitTimerContainer->setActive(false);
        SuperZomby& witch = show(gv().superZomby_witch);
        advance(0.05);
        // Past the left end, so the next 0.05 s run her exit, which hides her and decides about
        // the card.
        putAt(witch, -13.05f);
        advance(0.05);
        EXPECT_FALSE(gv().superZomby_witch->activeInHierarchy());
        EXPECT_EQ(prefInt("witchDoneCalamba"), 1);
        EXPECT_EQ(played("soundUseSundo"), c.usesCard ? 1 : 0) << "stored " << c.stored;
        EXPECT_EQ(LabasStationGame::instance->waitTimerContainer->activeInHierarchy(), c.usesCard);
        if (c.usesCard) {
            EXPECT_GE(CountdownTimer::instance->sec, 19);
            EXPECT_LE(CountdownTimer::instance->sec, 33);
        }
    }
}

// A stored 2 has to survive, so the reset cannot be a plain write of 0.
TEST_F(Bosses, TheWitchsResetUndoesOnlyAWaitingCalambaSave) {
    for (auto [before, after] : {std::pair{1, 0}, {0, 0}, {2, 2}}) {
        rt.prefs().setInt(gv().saveFileName + "waitingCalambaTrain", before);
        LabasStationGame::instance->RESET_PROGRESS_TO_ZERO_IF_KILLEDBYWITCH();
        EXPECT_EQ(prefInt("waitingCalambaTrain"), after) << "from " << before;
    }
}

// One request is enough: it stays open for 2 s while the main handgun is in hand, and once the
// weapon changes dila turns up within 0.26 s without a second call.
TEST_F(Bosses, DilaWaitsForAWeaponOtherThanTheMainHandgun) {
    ASSERT_TRUE(gv().isUsingMainHandgun);
    gv().ShowAttackEnemyDilaNow();
    advance(2.0);
    EXPECT_FALSE(gv().superZomby_dila->activeInHierarchy());
    player().setWeaponPropertiesAndEquipWpn(2);
    advance(0.26);
    EXPECT_TRUE(gv().superZomby_dila->activeInHierarchy());
    EXPECT_EQ(played("soundZombyDilaEntrance"), 1);
}

TEST_F(Bosses, DilaStealsTheWeaponInHandAndWalksBackOut) {
    player().setWeaponPropertiesAndEquipWpn(2);
    // Read before the theft, which puts the main handgun back in the player's hand; the name is
    // needed later to find the picture in dila's mouth.
    const std::string stolen = gv().weaponName;
    Station::instance->CURRENT_STATION_NUM = 8;
    Station::instance->stage_num = 0; // no station before: its own record stands in
    // These two values belong to the return visit: after dila has left, ShowAttackEnemyDilaNow
    // must be scheduled again.
    Station::instance->eachStationProperties[0].hasDila = true;
    Station::instance->eachStationProperties[0].dilaApearEverySec = 22;
    SuperZomby& dila = show(gv().superZomby_dila);
    Dila& tongue = *dila.dilaScript;
    const float life = player().life;
    int guard = 0;
    // paliitinAngDila turns true when the tongue hits, and from then on it draws back. The cap of
    // 900 frames makes a miss fail at the assert below instead of looping for ever.
    while (!tongue.paliitinAngDila && ++guard < 60 * 15)
        frames(1);
    ASSERT_TRUE(tongue.paliitinAngDila) << "the tongue never reached the player";
    // The wait for the make-up weapon is measured from this moment and not from dila's exit.
    const double theft = rt.time.time;
    EXPECT_TRUE(eng::Log::contains("DILA HIT YELMA"));
    EXPECT_TRUE(eng::Log::contains("WEAPON NAME!!!!:" + stolen));
    EXPECT_FLOAT_EQ(player().life, life);
    EXPECT_TRUE(gv().isUsingMainHandgun);
    EXPECT_TRUE(gv().isInvoking("generateBonusWeapon"));
    advance(0.35);
    EXPECT_EQ(played("soundHigop"), 1);

    // The stolen weapon rides the tongue back into the mouth; then dila turns and walks out.
    guard = 0;
    while (tongue.gameObject().activeInHierarchy() && ++guard < 60 * 5)
        frames(1);
    ASSERT_FALSE(tongue.gameObject().activeInHierarchy());
    eng::SceneObject* mouth = dila.gameObject().findChild("weaponOnBibigContainer");
    ASSERT_TRUE(mouth->activeInHierarchy());
    // The picture is looked up by weapon name, so the objects under weapons must be named as
    // gv().weaponName is.
    EXPECT_TRUE(mouth->findChild("weapons")->findChild(stolen)->activeInHierarchy());
    EXPECT_GT(dila.speed, 0.f);
    guard = 0;
    while (gv().superZomby_dila->activeInHierarchy() && ++guard < 60 * 10)
        frames(1);
    EXPECT_FALSE(gv().superZomby_dila->activeInHierarchy());
    EXPECT_GE(dila.transform().position().x, 18.f);
    EXPECT_TRUE(gv().isInvoking("ShowAttackEnemyDilaNow")); // it comes back later

    // The make-up weapon for a theft at station 8 comes 7.7 s after it.
    advance(theft + 7.6 - rt.time.time);
    // The advance above covers what is left of 7.6 s since the theft, because the loops took a
    // varying number of frames. Still pending at 7.6 s and gone at 7.8 s brackets the 7.7 s.
    EXPECT_TRUE(gv().isInvoking("generateBonusWeapon"));
    advance(0.2);
    EXPECT_FALSE(gv().isInvoking("generateBonusWeapon"));
}

// A run starts with the main handgun, so nothing is equipped here. The tongue hits as it does in a
// theft, but the hit costs kBiteLife, and as no weapon is lost no bonus weapon is scheduled.
TEST_F(Bosses, WithTheMainHandgunTheTongueBitesAndStealsNothing) {
    SuperZomby& dila = show(gv().superZomby_dila);
    Dila& tongue = *dila.dilaScript;
    int guard = 0;
    while (!tongue.paliitinAngDila && ++guard < 60 * 15)
        frames(1);
    ASSERT_TRUE(tongue.paliitinAngDila);
    EXPECT_NEAR(player().life, 1.f - Dila::kBiteLife, 1e-5f);
    EXPECT_FALSE(eng::Log::contains("WEAPON NAME!!!!:"));
    EXPECT_FALSE(gv().isInvoking("generateBonusWeapon"));
    EXPECT_FALSE(dila.gameObject().findChild("weaponOnDilaContainer")->activeInHierarchy());
}

TEST_F(Bosses, ATheftOfAWeaponWithNoPictureStillHappensAndSaysSo) {
    player().setWeaponPropertiesAndEquipWpn(2);
    // Equipping weapon 2 first makes this a theft and not a bite; the made-up name then leaves the
    // picture lookup with nothing to find. The player must still lose the weapon, and no other
    // picture may show in its place.
    gv().weaponName = "no-such-gun";
    SuperZomby& dila = show(gv().superZomby_dila);
    int guard = 0;
    while (!dila.dilaScript->paliitinAngDila && ++guard < 60 * 15)
        frames(1);
    ASSERT_TRUE(dila.dilaScript->paliitinAngDila);
    EXPECT_TRUE(eng::Log::contains("no picture of the stolen weapon"));
    EXPECT_TRUE(gv().isUsingMainHandgun);
    eng::SceneObject* weapons = dila.gameObject().findChild("weaponOnDilaContainer")->findChild("weapons");
    for (eng::SceneObject* w : weapons->children())
        EXPECT_FALSE(w->activeInHierarchy()) << w->name();
}

// The rows sit on both sides of the steps: 8 and 9 differ, 9 has a value of its own, 10 and 11
// share one, and 12 starts the last. Station 8 gives the 7.7 s that the theft test waits for.
TEST(DilaBonus, TheMakeUpWeaponComesLaterFurtherDownTheLine) {
    struct Case {
        int station;
        float seconds;
    } cases[] = {{0, 7.7f}, {8, 7.7f}, {9, 10.f}, {10, 12.f}, {11, 12.f}, {12, 14.f}, {15, 14.f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Dila::bonusWeaponDelay(c.station), c.seconds) << "station " << c.station;
}

} // namespace
} // namespace relvano::test

namespace relvano::test {
namespace {

// What each boss does when something enters it: the fire, a mine, both blasts and the laser.
class BossContacts : public BossFixture {
protected:
    // A trigger box of that name and tag laid over the boss.
    void touch(SuperZomby& b, const char* name, const char* tag) {
        // The name and the tag stand in for the real fire, blast or beam. The box lies 4 below the
        // boss's own position; 0.1 s lets the contact take effect, and switching the box off keeps
        // it out of the next case.
        eng::SceneObject& o = rt.scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(b.transform().position() + eng::Vec3{0.f, -4.f, 0.f});
        o.addComponent<eng::Collider2D>(eng::Vec2{1.f, 1.f}, eng::Vec2{}, true);
        advance(0.1);
        o.setActive(false);
    }
};

TEST_F(BossContacts, EachBossReactsByKind) {
    // The columns are checked separately because none follows from another: the big blast kills
    // dila with its life value untouched, while the laser kills it and lowers the value. The witch
    // gets angry at fire, blast and beam alike, yet neither dies nor loses life.
    struct Case {
        const char* toucher;
        const char* tag;
        // Names the GameVars field that holds the boss; gv().*c.boss reads it in the loop.
        eng::SceneObject* GameVars::*boss;
        bool dies;
        bool angry;
        bool lifeKept;
        bool burns;
    } cases[] = {
        {"fire", "flameThrowerFire", &GameVars::superZomby_tank, false, false, true, true},
        {"fire", "flameThrowerFire", &GameVars::superZomby_witch, false, true, true, true},
        {"fire", "flameThrowerFire", &GameVars::superZomby_dila, false, false, true, true},
        {"explotion", "explotion", &GameVars::superZomby_tank, false, false, true, false},
        {"explotionBig", "explotion", &GameVars::superZomby_witch, false, true, true, false},
        {"explotionBig", "explotion", &GameVars::superZomby_dila, true, false, true, false},
        {"beam", "laserBeem", &GameVars::superZomby_tank, false, false, false, false},
        {"beam", "laserBeem", &GameVars::superZomby_witch, false, true, true, false},
        {"beam", "laserBeem", &GameVars::superZomby_dila, true, false, false, false},
    };
    for (const Case& c : cases) {
        eng::SceneObject* o = gv().*c.boss;
        SuperZomby& b = show(o);
        advance(0.05);
        putAt(b, 5.f);
        // Read after show(), because each boss comes up in three rows and may have been hurt or
        // killed in an earlier one.
        const float life = b.life;
        touch(b, c.toucher, c.tag);
        const std::string what = o->name() + " touched by " + c.toucher;
        EXPECT_EQ(b.isDead, c.dies) << what;
        EXPECT_EQ(b.isAngryNa, c.angry) << what;
        // The exact comparison is intended: a life that nothing changed is equal to the bit, and
        // even a tiny loss has to count.
        EXPECT_EQ(b.life == life, c.lifeKept) << what;
        EXPECT_EQ(b.fireSprite->activeInHierarchy(), c.burns) << what;
        o->setActive(false);
        advance(0.05);
    }
}

TEST_F(BossContacts, ALandedMineGoesOffUnderTheTankAndLeavesItWhole) {
    SuperZomby& tank = show(gv().superZomby_tank);
    eng::SceneObject* m = ObjectPool::instance->GetObjectForType("mineBomb", true, {-4.f, 0.f}, 0);
    ASSERT_NE(m, nullptr);
    int guard = 0;
    // The tank may only be moved onto the mine once it has landed, since this test is about a mine
    // that lies ready on the ground.
    while (!m->getComponent<MineBomb>()->isOnTheGroundNa && ++guard < 600)
        frames(1);
    ASSERT_TRUE(m->getComponent<MineBomb>()->isOnTheGroundNa);
    // Uses the mine's current x and not the -4 it was dropped at, in case it moved while falling.
    putAt(tank, m->transform().position().x);
    const float life = tank.life;
    advance(0.1);
    // A mine that failed to go off would leave the tank whole as well, so its disappearance and
    // the blast sound are checked before the tank's life.
    EXPECT_FALSE(m->activeInHierarchy());
    EXPECT_EQ(played("soundExplode1"), 1);
    EXPECT_FLOAT_EQ(tank.life, life);
    EXPECT_FALSE(tank.isDead);
}

// Three stops are held against the same x: the live flag off, the game over, and death. A flag is
// restored right before the next stop is set, with no frame in between, so the tank cannot take a
// step that would spoil x.
TEST_F(BossContacts, BossesWalkOnlyWhileTheRunIsLiveAndTheyAreAlive) {
    SuperZomby& tank = show(gv().superZomby_tank);
    advance(0.5);
    float x = tank.transform().position().x;
    // Shows that the tank does walk in a live run; without this the checks for standing still
    // would prove nothing.
    EXPECT_LT(x, 23.f);
    manager().IS_ON_LIVE_GAME = false;
    advance(0.5);
    EXPECT_FLOAT_EQ(tank.transform().position().x, x);
    manager().IS_ON_LIVE_GAME = true;
    gv().isGameOver = true;
    advance(0.5);
    EXPECT_FLOAT_EQ(tank.transform().position().x, x);
    gv().isGameOver = false;
    tank.GotoDeadAnimation();
    advance(0.5);
    EXPECT_FLOAT_EQ(tank.transform().position().x, x);
}

// Goes through the bat control instead of calling CheckWitchBat(), so the way from the player's
// swing to the witch is covered too. She stands 2 from the player point, well within reach.
TEST_F(BossContacts, TheBatSwingReachesTheWitchThroughThePlayer) {
    SuperZomby& witch = show(gv().superZomby_witch);
    advance(0.05);
    putAt(witch, playerPositionX() - 7.f + 2.f);
    manager().IS_ON_LIVE_GAME = false; // she stays where she is put
    tap("bat");
    EXPECT_TRUE(witch.isAngryNa);
}

TEST_F(BossContacts, TheTongueGrowsAStepAtATimeAndShrinksFasterAfterABite) {
    SuperZomby& dila = show(gv().superZomby_dila);
    Dila& tongue = *dila.dilaScript;
    tongue.StartHabaDila();
    EXPECT_FLOAT_EQ(tongue.dilaLengthVal, Dila::kStartLength);
    // Calling fixedUpdate() by hand makes one call one step, with no frame timing involved. Three
    // steps add 3 * kGrowPerStep, and the x scale has to follow the length.
    for (int i = 0; i < 3; ++i)
        tongue.fixedUpdate();
    EXPECT_NEAR(tongue.dilaLengthVal, Dila::kStartLength + 3 * Dila::kGrowPerStep, 1e-5f);
    EXPECT_NEAR(tongue.transform().localScale().x, tongue.dilaLengthVal, 1e-5f);
    for (bool bite : {true, false}) {
        // This pair of flags puts the tongue in retreat, and heroUsingMainHandgun sets the pace:
        // from 2.0 one step goes down to 1.75 after a bite and to 1.85 with a stolen weapon.
        tongue.habaTheDila = false;
        tongue.paliitinAngDila = true;
        tongue.heroUsingMainHandgun = bite;
        tongue.dilaLengthVal = 2.f;
        const float before = tongue.dilaLengthVal;
        tongue.fixedUpdate();
        EXPECT_NEAR(before - tongue.dilaLengthVal, bite ? 0.25f : 0.15f, 1e-5f);
    }
}

} // namespace
} // namespace relvano::test

namespace relvano::test {
namespace {

// Ties the clip names to the recipes that BossFixture registers its clips from. Odd spellings such
// as sounTankeBreath are the keys themselves, so a clip has to be renamed in sounds.json, where it
// is played and here together.
TEST(BossAndBombClips, EveryClipTheyPlayIsSynthesizedUnderItsBareName) {
    std::ifstream recipes(std::string(RELVANO_SOURCE_DIR) + "/tools/sounds.json");
    // An unreadable or broken file ends the test with an exception from parse(), and one without a
    // sounds entry with an exception from at().
    const nlohmann::json sounds = nlohmann::json::parse(recipes).at("sounds");
    for (const char* clip :
         {"tankFoot1", "tankFoot2", "soundTankArrival", "soundTankEntrance", "sounTankeBreath",
          "sounTankDead", "soundZombyDilaEntrance", "soundDilaDead", "soundWitchAngry", "soundPunch1",
          "soundHigop", "soundUseSundo", "music_witchCry", "bounceGrenade", "soundExplode1",
          "soundExplodeBig", "soundPipeBombBeep"})
        EXPECT_TRUE(sounds.contains(clip)) << clip;
}

} // namespace
} // namespace relvano::test
