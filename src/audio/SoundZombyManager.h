// The voice lines of the crowd and the station announcer: zombies and passengers complaining
// that the car is packed, begging not to be pushed, crying out in pain, new passengers boarding
// at a zombie stop, and the station girl over the loudspeaker.
//
// Every line has a cooldown flag named after it: playing clears it and a named scheduled call
// re-arms it after a fixed or random delay. A few speaking flags keep lines from talking over
// one another; a blocked or cooling-down call does nothing (nothing is queued). Lines play as
// one-shots through SoundSystem; the clips are named after the fields (arrays: field + index).
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

#include <functional>
#include <string>
#include <vector>

namespace relvano {

class SoundZombyManager final : public eng::Component, public eng::Instance<SoundZombyManager> {
    ENG_COMPONENT(SoundZombyManager)
public:
    SoundZombyManager();

    void describe(eng::Describer& d) override;
    void start() override;

    // ---- zombie and passenger lines
    void playSadakoVoice();
    void playLolo();
    void playSadakoDrop();
    void playSadakoDropNow();
    void playSadakoDead();
    void playTranformZomby1Sound();
    void playTranformGirl1Sound();
    void playTranformFat1Sound();
    void playBiteSound(float volume);
    void playAnoUnSound(float volume);
    void playArayKoSound();
    void playDeadSound();
    void playGirldDead();
    void playAngTagalPaNgNextStation();
    void playWagKangManulakMasikipNaNga();
    void playMasikipOrSisingitPa();
    void playSisingitPa();
    void playBagongSakay();
    void playGirlManingitSound();
    void playGirlBruha();
    void playMasikipFat();

    // ---- the station girl
    void playPaparatingNa();
    void playNEXTStation();
    void playMagbigayan();
    void playStationNme();
    void playCurrentStationNme();
    void hindiNaNagsslitaAngGirlStation();

    // ---- the re-arms and the ends of the speaking spans (scheduled by name)
    void setCanSadakoVoiceTrue() { canSadakoVoice = true; }
    void setCancanLoloTrue() { canLolo = true; }
    void canSadakoSndNa() { canSadakoSnd = true; }
    void canTransZomNa() { canTransformZombySound = true; }
    void canBitNa() { canBiteSnd = true; }
    void canAnoUnNa() { canAnoUn = true; }
    void canArayNa() { canAray = true; }
    void canDeadNa() { canDeads = true; }
    void canAngTgalpaNa() { canAngTagalPa = true; }
    void tposNamagsalitaNgTagalNextSt() { nagsasalitaPaAngTagaNexSt = false; }
    void canManulakNa() { canManulak = true; }
    void hindiNaNagsasalitaSiManulak() { nagsasalitaPaSiManulak = false; }
    void canMasikipNa() { canMasikip = true; }
    void canSisingtNa() { canSisingit = true; }
    void nagsasaltaPaSingitNa() { nagSasalitapaSingit = false; }
    void canBagongSakayNa() { canBaongSakay = true; }
    void canManingitGirlNa() { canManingitGirl = true; }
    void canBruhaNa() { canBruha = true; }
    void canMasikipFatNa() { canMasikipFat = true; }

    // A new run: every line may speak again, nothing said before re-arms early.
    void reset();

    float stationGirlVolume = 2.33f;

    // ---- the clips (bare names; the scene may replace them)
    std::vector<std::string> StationNames; // one per station number
    std::string paparatingNaSa = "paparatingNaSa";
    std::string lastStationSnd = "lastStationSnd"; // not played
    std::string nxtStationSnd = "nxtStationSnd";
    std::string magbgayanLmanangPo = "magbgayanLmanangPo";
    std::string soundSadakoDrop = "soundSadakoDrop";
    std::string soundLolo = "soundLolo";
    std::string soundSadakoDead = "soundSadakoDead"; // not played
    std::vector<std::string> soundSadakoVoice;
    std::vector<std::string> araykoSound;
    std::vector<std::string> angTagalPaSound;
    std::vector<std::string> kagat;
    std::vector<std::string> dead;
    std::vector<std::string> masikip;
    std::vector<std::string> sikipTalaga; // not played
    std::vector<std::string> sisingitPa;
    std::vector<std::string> transformToZomby; // the watch-guy's, the girl's, the fat one's
    std::vector<std::string> wagManulak;
    std::string girlDead = "girlDead";
    std::vector<std::string> firstBatchBagongSakay;
    std::vector<std::string> secondBatchBagongSakay;
    std::string maningitGirlSound = "maningitGirlSound";
    std::string bruhaSound = "bruhaSound";
    std::vector<std::string> anoUnSound;
    std::string masikipFatSound = "masikipFatSound";

    // ---- cooldown flags (true: the line may play) and speaking flags
    bool canSadakoVoice = true;
    bool canLolo = true;
    bool canSadakoSnd = true;
    bool canTransformZombySound = true;
    bool canBiteSnd = true;
    bool canAnoUn = true;
    bool canAray = true;
    bool canDeads = true;
    bool canAngTagalPa = true;
    bool nagsasalitaPaAngTagaNexSt = false; // the far-station line is playing
    bool canManulak = true;
    bool nagsasalitaPaSiManulak = false; // the don't-push line is playing
    bool canMasikip = true;
    bool canSisingit = true;
    bool nagSasalitapaSingit = false; // a squeezing-in line is playing
    // Zombie stops so far in this launch (1 on first activation; the stations add one a stop).
    inline static int bagongSakayCounter = 0;
    int cntBgongSkay = 0; // the next new-passenger line
    bool canBaongSakay = true;
    bool canManingitGirl = true;
    bool canBruha = true;
    bool canMasikipFat = true;
    bool nagsasalitaAngGirlStation = false; // the station girl is speaking

    // Where the announcer reads the journey counters: the station the train heads to or stands
    // at, and the last one reached. The scene wires them to the stations; unset, both read 0.
    std::function<int()> stageNum;
    std::function<int()> currentStationNum;

    // Fills an array of clip names field + index ("kagat0", "kagat1", ...).
    static std::vector<std::string> numbered(const std::string& field, int count);

private:
    void play(const std::string& clip, float volume);
    void playAny(const std::vector<std::string>& clips, float volume);
    void playStationName(int index);
    void setRideMusicVolume(float volume);
    bool girlOrPushSpeaking() const { return nagsasalitaAngGirlStation || nagsasalitaPaSiManulak; }
};

// Says a line through the scene's voices, when the scene has them (a test scene may not).
template <class... A, class... V> void speak(void (SoundZombyManager::*line)(A...), V... args) {
    if (SoundZombyManager::instance) (SoundZombyManager::instance->*line)(args...);
}

} // namespace relvano
