// The popcorn game between runs: the survivors rescued so far drop one after another onto a
// plate and burst into ducks (and now and then a bonus item); the player swipes over or taps
// the ducks before the clock runs out, then may double the ducks through a rewarded advert and
// claims them. At most 45 survivors drop in one game; the rest wait for the next.
//
// conv_surv is a falling survivor, conv_sur_duck a duck or bonus item that bursts out of it;
// both come from the pool ("conv_surv", "duckConvSur", "medicKit_pop", "healthBag_pop",
// "injection_pop").
#pragma once

#include "core/TaggedObjects.h"
#include "engine/Component.h"
#include "engine/Instance.h"

#include <string>
#include <vector>

namespace eng {
class Rigidbody2D;
class Collider2D;
class SceneObject;
} // namespace eng

namespace relvano {

class ConvertionSurvGame final : public eng::Component, public eng::Instance<ConvertionSurvGame> {
    ENG_COMPONENT(ConvertionSurvGame)
public:
    void describe(eng::Describer& d) override;
    void awake() override;
    void onEnable() override;

    void SetItUp();
    void StartNow();
    void generateTao();
    void minusTime();
    void checkItBaby();
    void showDoneNaScreen();
    void fadeInDoneNaDim();
    void setCanCloseDoneNa();
    void USE_SKIP();
    void showSkip();
    void DucksTimesTwo();
    void ClaimItems();
    void MultiplyTwoDucksSuccess();
    void ClaimDucksOnly();
    void ClaimItemsSuccessful();
    void closeDoneNaScreen();
    void playPlateSound();
    void playPopDuckSound();
    void addDucks() { addToDucks(3); }
    void addDucks2x() { addToDucks(2); }
    void addDucks3x() { addToDucks(3); }
    void addDucks5x() { addToDucks(5); }
    void addDucks7x() { addToDucks(7); }
    void addDucks10x() { addToDucks(10); }

    // The result screen is up (its claims and the double offer answer only then).
    bool resultShowing() const;
    // Time is up or the result shows: nothing is collected any more.
    bool collectingIsOver() const;

    // The quotas' tables: value v standing n times, by the best station reached; the last
    // matching row wins (see setQuotas).
    static int drawQuota(int kind, int bestStation);

    eng::SceneObject* tutorial = nullptr;
    eng::SceneObject* genPnt = nullptr;
    eng::SceneObject* timesUp = nullptr;
    eng::SceneObject* buttonGreyDuckTimes2 = nullptr;
    eng::SceneObject* buttonGreyDuckTimesOther = nullptr;
    eng::SceneObject* buttonStart = nullptr;
    eng::SceneObject* timeText = nullptr;
    eng::SceneObject* counterDuck = nullptr;
    eng::SceneObject* survivorText = nullptr;
    int survivorCount = 0;
    eng::SceneObject* doneNaScreen = nullptr;
    eng::SceneObject* doneNaDuckItemText = nullptr;
    eng::SceneObject* doneNaDuckText = nullptr;
    eng::SceneObject* doneNaDim = nullptr;
    bool canCloseDoneNa = false;
    eng::SceneObject* skipButton = nullptr;
    std::vector<std::string> soundPlate;
    std::vector<std::string> soundDuckPop;
    std::string clap = "clap";
    int bonus_injection = 0;
    int bonus_healthBag = 0;
    int bonus_medicKit = 0;
    eng::SceneObject* bonusHealthBagText = nullptr;
    eng::SceneObject* bonusInjectText = nullptr;
    eng::SceneObject* bonusMedicText = nullptr;
    int apeared_injection = 0;
    int apeared_healthBag = 0;
    int apeared_medicKit = 0;
    eng::SceneObject* finishScreenDucks = nullptr;
    eng::SceneObject* finishScreenDucksAndItems = nullptr;
    int sec = 0;
    int ducksNum = 0;
    int howManyBonusInjection = 0;
    int howManyBonusMedic = 0;
    int howManyBonusHealthB = 0;
    bool starting = false;
    int genTaoCnt = 0;

private:
    void addToDucks(int n);
    void setQuotas();
    void stopAllSounds();
    void playClip(const std::string& clip, float volume);
    void giveBackTagged(const char* tag);
    // The double offer is used up (the grey buttons stand in for it).
    bool doubleUsed() const;
    void payItems();
    void payDucks();

    TaggedObjects found_;
};

// A survivor falling onto the plate: lands at y 4, bursts 0.33 s later.
class conv_surv final : public eng::Component {
    ENG_COMPONENT(conv_surv)
public:
    void describe(eng::Describer& d) override;
    void onEnable() override;
    void update() override;
    void poolMe();

    // The duck range of one burst, [lo, hi], by the best station reached and the current one.
    struct DuckRange {
        int lo = 0;
        int hi = 0;
    };
    static DuckRange duckRange(int bestStation, int station, bool firstTry, bool maskUnlocked);

    // The y at which a falling survivor has landed on the plate.
    static constexpr float kPlateY = 4.f;

    std::vector<eng::SceneObject*> mySprite;
    bool isDone = false;

private:
    bool spinPending_ = false;
};

// A duck or a bonus item out of a burst: flies up, falls, and is collected by a swipe (ducks)
// or a press (both).
class conv_sur_duck final : public eng::Component {
    ENG_COMPONENT(conv_sur_duck)
public:
    void describe(eng::Describer& d) override;
    void onEnable() override;
    void fixedUpdate() override;
    void update() override;

    void swipe();
    void press();
    void collectDuck();
    void AddAditionalDuckDependsOnLevel();
    // N of the level bonus draws: 3 at station 7, else by the best station reached.
    static int levelBonusOdds(int bestStation, int station);

    // Collected pieces rise this fast (units a second) and go back to the pool at kGoneY.
    static constexpr float kRiseSpeed = 33.f;
    static constexpr float kGoneY = 7.f;
    // A piece nobody caught has fallen out of the picture here and goes back to the pool.
    static constexpr float kMissedY = -7.f;

    eng::Rigidbody2D* rigidBody = nullptr;
    bool isBonusItem = false;
    bool isGeted = false;
    bool isDone = false;

private:
    void startRising();
    bool kickPending_ = false;
};

} // namespace relvano
