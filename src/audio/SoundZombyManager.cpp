/*
 * Turns each request for a voice line into a one-shot clip, or drops it when a flag forbids it. A
 * typical line tests its cooldown and the speaking flags, clears its cooldown, plays through play
 * or playAny, then schedules by name the operation that sets the flag again. Announcements work
 * the other way round: they test nothing, raise nagsasalitaAngGirlStation to hold back the crowd
 * lines that check it, and chain a station name after the opening clip. The names given to invoke
 * and cancelInvoke are the ones registered in describe, so the three places have to change
 * together. reset cancels pending calls before it sets the flags for a new run.
 */
#include "audio/SoundZombyManager.h"

#include "audio/SoundSystem.h"

#include "core/KelmoTools.h"

#include "engine/Log.h"

namespace relvano {
namespace {

// Sounds never change a run: every draw here comes from the cosmetic source.
float between(float min, float max) {
    return kelmoTools::cosmeticDecimal(min, max);
}

// Draws an integer, so a delay from 7 to 11 can be 8 but not 8.5, unlike between.
float wholeBetween(int min, int max) {
    return static_cast<float>(kelmoTools::cosmeticInt(min, max));
}

// The ride music is lowered while the station girl speaks, and comes back to this.
constexpr float kRideMusicVolume = 0.77f;
constexpr float kRideMusicUnderAnnouncement = 0.2f;

} // namespace

// A count of zero or less gives an empty list, which playAny then passes over in silence.
std::vector<std::string> SoundZombyManager::numbered(const std::string& field, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(field + std::to_string(i));
    return out;
}

// The counts decide what can play. playAny picks within whatever size a list has, but
// transformToZomby needs its three entries because each transform method reads a fixed index.
// StationNames gets nothing here, and until it is filled playStationName only logs a warning.
SoundZombyManager::SoundZombyManager()
    : soundSadakoVoice(numbered("soundSadakoVoice", 2)), araykoSound(numbered("araykoSound", 2)),
      angTagalPaSound(numbered("angTagalPaSound", 2)), kagat(numbered("kagat", 3)), dead(numbered("dead", 2)),
      masikip(numbered("masikip", 2)), sikipTalaga(numbered("sikipTalaga", 2)),
      sisingitPa(numbered("sisingitPa", 2)), transformToZomby(numbered("transformToZomby", 3)),
      wagManulak(numbered("wagManulak", 2)), firstBatchBagongSakay(numbered("firstBatchBagongSakay", 3)),
      secondBatchBagongSakay(numbered("secondBatchBagongSakay", 3)), anoUnSound(numbered("anoUnSound", 2)) {}

// Registers the flags, counters and operations under strings. An operation's string must stay
// equal to the one used in invoke and reset, odd spellings included: setCancanLoloTrue, for
// example, is what playLolo schedules. The clip names and the two station callbacks are not
// registered.
void SoundZombyManager::describe(eng::Describer& d) {
    d.field("stationGirlVolume", stationGirlVolume);
    d.field("canSadakoVoice", canSadakoVoice);
    d.field("canLolo", canLolo);
    d.field("canSadakoSnd", canSadakoSnd);
    d.field("canTransformZombySound", canTransformZombySound);
    d.field("canBiteSnd", canBiteSnd);
    d.field("canAnoUn", canAnoUn);
    d.field("canAray", canAray);
    d.field("canDeads", canDeads);
    d.field("canAngTagalPa", canAngTagalPa);
    d.field("nagsasalitaPaAngTagaNexSt", nagsasalitaPaAngTagaNexSt);
    d.field("canManulak", canManulak);
    d.field("nagsasalitaPaSiManulak", nagsasalitaPaSiManulak);
    d.field("canMasikip", canMasikip);
    d.field("canSisingit", canSisingit);
    d.field("nagSasalitapaSingit", nagSasalitapaSingit);
    d.staticField("bagongSakayCounter", bagongSakayCounter);
    d.field("cntBgongSkay", cntBgongSkay);
    d.field("canBaongSakay", canBaongSakay);
    d.field("canManingitGirl", canManingitGirl);
    d.field("canBruha", canBruha);
    d.field("canMasikipFat", canMasikipFat);
    d.field("nagsasalitaAngGirlStation", nagsasalitaAngGirlStation);

    d.op("playSadakoVoice", &SoundZombyManager::playSadakoVoice);
    d.op("playLolo", &SoundZombyManager::playLolo);
    d.op("playSadakoDrop", &SoundZombyManager::playSadakoDrop);
    d.op("playSadakoDropNow", &SoundZombyManager::playSadakoDropNow);
    d.op("playSadakoDead", &SoundZombyManager::playSadakoDead);
    d.op("playTranformZomby1Sound", &SoundZombyManager::playTranformZomby1Sound);
    d.op("playTranformGirl1Sound", &SoundZombyManager::playTranformGirl1Sound);
    d.op("playTranformFat1Sound", &SoundZombyManager::playTranformFat1Sound);
    d.op("playBiteSound", &SoundZombyManager::playBiteSound);
    d.op("playAnoUnSound", &SoundZombyManager::playAnoUnSound);
    d.op("playArayKoSound", &SoundZombyManager::playArayKoSound);
    d.op("playDeadSound", &SoundZombyManager::playDeadSound);
    d.op("playGirldDead", &SoundZombyManager::playGirldDead);
    d.op("playAngTagalPaNgNextStation", &SoundZombyManager::playAngTagalPaNgNextStation);
    d.op("playWagKangManulakMasikipNaNga", &SoundZombyManager::playWagKangManulakMasikipNaNga);
    d.op("playMasikipOrSisingitPa", &SoundZombyManager::playMasikipOrSisingitPa);
    d.op("playSisingitPa", &SoundZombyManager::playSisingitPa);
    d.op("playBagongSakay", &SoundZombyManager::playBagongSakay);
    d.op("playGirlManingitSound", &SoundZombyManager::playGirlManingitSound);
    d.op("playGirlBruha", &SoundZombyManager::playGirlBruha);
    d.op("playMasikipFat", &SoundZombyManager::playMasikipFat);

    d.op("playPaparatingNa", &SoundZombyManager::playPaparatingNa);
    d.op("playNEXTStation", &SoundZombyManager::playNEXTStation);
    d.op("playMagbigayan", &SoundZombyManager::playMagbigayan);
    d.op("playStationNme", &SoundZombyManager::playStationNme);
    d.op("playCurrentStationNme", &SoundZombyManager::playCurrentStationNme);
    d.op("hindiNaNagsslitaAngGirlStation", &SoundZombyManager::hindiNaNagsslitaAngGirlStation);

    d.op("setCanSadakoVoiceTrue", &SoundZombyManager::setCanSadakoVoiceTrue);
    d.op("setCancanLoloTrue", &SoundZombyManager::setCancanLoloTrue);
    d.op("canSadakoSndNa", &SoundZombyManager::canSadakoSndNa);
    d.op("canTransZomNa", &SoundZombyManager::canTransZomNa);
    d.op("canBitNa", &SoundZombyManager::canBitNa);
    d.op("canAnoUnNa", &SoundZombyManager::canAnoUnNa);
    d.op("canArayNa", &SoundZombyManager::canArayNa);
    d.op("canDeadNa", &SoundZombyManager::canDeadNa);
    d.op("canAngTgalpaNa", &SoundZombyManager::canAngTgalpaNa);
    d.op("tposNamagsalitaNgTagalNextSt", &SoundZombyManager::tposNamagsalitaNgTagalNextSt);
    d.op("canManulakNa", &SoundZombyManager::canManulakNa);
    d.op("hindiNaNagsasalitaSiManulak", &SoundZombyManager::hindiNaNagsasalitaSiManulak);
    d.op("canMasikipNa", &SoundZombyManager::canMasikipNa);
    d.op("canSisingtNa", &SoundZombyManager::canSisingtNa);
    d.op("nagsasaltaPaSingitNa", &SoundZombyManager::nagsasaltaPaSingitNa);
    d.op("canBagongSakayNa", &SoundZombyManager::canBagongSakayNa);
    d.op("canManingitGirlNa", &SoundZombyManager::canManingitGirlNa);
    d.op("canBruhaNa", &SoundZombyManager::canBruhaNa);
    d.op("canMasikipFatNa", &SoundZombyManager::canMasikipFatNa);
    d.op("reset", &SoundZombyManager::reset);
}

void SoundZombyManager::start() {
    registerInstance();
    // The counter is static and outlives this object, so it is set back here. At 1 it is odd,
    // which makes playBagongSakay start with the first batch.
    bagongSakayCounter = 1;
}

// The false asks for a single playing, not a loop. Without a SoundSystem the clip is dropped, yet
// the calling method still runs its cooldown and speaking flags as usual.
void SoundZombyManager::play(const std::string& clip, float volume) {
    if (SoundSystem::instance) SoundSystem::instance->playAudioClip(clip, volume, false);
}

void SoundZombyManager::playAny(const std::vector<std::string>& clips, float volume) {
    if (clips.empty()) return;
    // The upper bound is the last index, so three clips draw between 0 and 2. The empty check
    // above has to come first, as an empty list would give the range 0 to -1.
    play(clips[static_cast<std::size_t>(kelmoTools::cosmeticInt(0, static_cast<int>(clips.size()) - 1))],
         volume);
}

void SoundZombyManager::setRideMusicVolume(float volume) {
    if (SoundSystem::instance) SoundSystem::instance->setSourceVolume(SoundSystem::kRideMusicSource, volume);
}

// ---- zombie and passenger lines

void SoundZombyManager::playSadakoVoice() {
    if (!canSadakoVoice) return;
    // A draw of 1 keeps her silent before the flag is cleared, so no cooldown starts and the next
    // call may try again at once.
    if (kelmoTools::cosmeticInt(1, 4) == 1) return;
    canSadakoVoice = false;
    playAny(soundSadakoVoice, 1.f);
    invoke("setCanSadakoVoiceTrue", between(5.5f, 10.f));
}

void SoundZombyManager::playLolo() {
    if (!canLolo) return;
    canLolo = false;
    play(soundLolo, 1.f);
    invoke("setCancanLoloTrue", 1.f);
}

// No flag gates this: each call schedules a drop of its own after a random delay of up to 0.33, so
// drops requested together tend to be heard apart.
void SoundZombyManager::playSadakoDrop() {
    invoke("playSadakoDropNow", between(0.f, 0.33f));
}

void SoundZombyManager::playSadakoDropNow() {
    play(soundSadakoDrop, 2.f);
}

void SoundZombyManager::playSadakoDead() {
    // Her death makes no sound of its own; the flag only spaces the calls.
    if (!canSadakoSnd) return;
    canSadakoSnd = false;
    invoke("canSadakoSndNa", 0.55f);
}

void SoundZombyManager::playTranformZomby1Sound() {
    // The three transform methods share canTransformZombySound, so one transformation also mutes
    // the other two kinds until canTransZomNa runs. The size test guards the fixed index below: if
    // the scene supplies a shorter list, the call returns with the flag still set.
    if (!canTransformZombySound || nagsasalitaAngGirlStation || transformToZomby.size() < 1) return;
    canTransformZombySound = false;
    play(transformToZomby[0], 0.7f);
    invoke("canTransZomNa", 0.55f);
}

void SoundZombyManager::playTranformGirl1Sound() {
    if (!canTransformZombySound || nagsasalitaAngGirlStation || transformToZomby.size() < 2) return;
    canTransformZombySound = false;
    play(transformToZomby[1], 0.7f);
    invoke("canTransZomNa", 0.33f);
}

void SoundZombyManager::playTranformFat1Sound() {
    if (!canTransformZombySound || nagsasalitaAngGirlStation || transformToZomby.size() < 3) return;
    canTransformZombySound = false;
    play(transformToZomby[2], 0.7f);
    invoke("canTransZomNa", 0.33f);
}

// Tests no speaking flag, so bites are heard during announcements too. The 0.4 delay thins out a
// burst: of bites at 0, 0.2 and 0.5, the second is dropped.
void SoundZombyManager::playBiteSound(float volume) {
    if (!canBiteSnd) return;
    canBiteSnd = false;
    playAny(kagat, volume);
    invoke("canBitNa", 0.4f);
}

void SoundZombyManager::playAnoUnSound(float volume) {
    if (!canAnoUn || girlOrPushSpeaking()) return;
    canAnoUn = false;
    // The caller's volume is doubled, so 0.5 plays at 1.
    playAny(anoUnSound, 2.f * volume);
    invoke("canAnoUnNa", between(3.3f, 5.5f));
}

void SoundZombyManager::playArayKoSound() {
    if (!canAray || girlOrPushSpeaking()) return;
    canAray = false;
    playAny(araykoSound, 1.f);
    invoke("canArayNa", wholeBetween(7, 11));
}

void SoundZombyManager::playDeadSound() {
    if (!canDeads || girlOrPushSpeaking() || nagsasalitaPaAngTagaNexSt) return;
    canDeads = false;
    playAny(dead, 1.2f);
    invoke("canDeadNa", 4.f);
}

void SoundZombyManager::playGirldDead() {
    // Shares the death line's flag without clearing it.
    if (!canDeads || girlOrPushSpeaking() || nagsasalitaPaAngTagaNexSt) return;
    play(girlDead, 1.f);
}

void SoundZombyManager::playAngTagalPaNgNextStation() {
    if (!canAngTagalPa) return;
    canAngTagalPa = false;
    // Two timers start here. The speaking flag drops after 3, letting the lines that check it
    // sound again, while this line itself stays unavailable until 15.
    nagsasalitaPaAngTagaNexSt = true;
    playAny(angTagalPaSound, 1.2f);
    invoke("tposNamagsalitaNgTagalNextSt", 3.f);
    invoke("canAngTgalpaNa", 15.f);
}

void SoundZombyManager::playWagKangManulakMasikipNaNga() {
    // Its own speaking flag needs no test, because it lasts 3 while canManulak stays cleared for
    // at least 33. While it is up, girlOrPushSpeaking holds back the other crowd lines that ask
    // it.
    if (!canManulak || nagsasalitaPaAngTagaNexSt || nagSasalitapaSingit || nagsasalitaAngGirlStation) return;
    canManulak = false;
    nagsasalitaPaSiManulak = true;
    playAny(wagManulak, between(1.23f, 1.55f));
    invoke("hindiNaNagsasalitaSiManulak", 3.f);
    invoke("canManulakNa", between(33.f, 40.f));
}

void SoundZombyManager::playMasikipOrSisingitPa() {
    if (!canMasikip || girlOrPushSpeaking() || nagsasalitaPaAngTagaNexSt || nagSasalitapaSingit) return;
    canMasikip = false;
    // Either branch spends only canMasikip. A clip taken from sisingitPa here neither starts the
    // cooldown of playSisingitPa nor raises nagSasalitapaSingit.
    if (kelmoTools::cosmeticInt(1, 4) == 1)
        playAny(sisingitPa, 1.f);
    else
        playAny(masikip, between(0.77f, 1.f));
    invoke("canMasikipNa", between(12.f, 17.f));
}

void SoundZombyManager::playSisingitPa() {
    if (!canSisingit || girlOrPushSpeaking() || nagsasalitaPaAngTagaNexSt) return;
    canSisingit = false;
    nagSasalitapaSingit = true;
    playAny(sisingitPa, 1.f);
    // An end call still pending from an earlier line would clear nagSasalitapaSingit partway
    // through this one, so it is dropped before the new one is scheduled.
    cancelInvoke("nagsasaltaPaSingitNa");
    invoke("nagsasaltaPaSingitNa", 2.5f);
    invoke("canSisingtNa", between(12.f, 20.f));
}

void SoundZombyManager::playBagongSakay() {
    if (!canBaongSakay) return;
    // Odd counter values use the first batch and even ones the second: 1 and 3 first, 2 second.
    const bool firstBatch = bagongSakayCounter % 2 != 0;
    const std::vector<std::string>& batch = firstBatch ? firstBatchBagongSakay : secondBatchBagongSakay;
    if (batch.empty()) return;
    canBaongSakay = false;
    // The index is wrapped before use, not after the increment. With three clips it plays 0, 1, 2,
    // is left at 3, and returns to 0 on the next call. Both batches share it, so a change of batch
    // continues from the same position, and the test also covers a shorter batch.
    if (cntBgongSkay < 0 || cntBgongSkay >= static_cast<int>(batch.size())) cntBgongSkay = 0;
    play(batch[static_cast<std::size_t>(cntBgongSkay)], firstBatch ? 3.5f : 4.f);
    ++cntBgongSkay;
    invoke("canBagongSakayNa", between(3.3f, 7.f));
}

void SoundZombyManager::playGirlManingitSound() {
    if (!canManingitGirl) return;
    canManingitGirl = false;
    play(maningitGirlSound, 2.f);
    invoke("canManingitGirlNa", 7.f);
}

void SoundZombyManager::playGirlBruha() {
    if (!canBruha || girlOrPushSpeaking()) return;
    canBruha = false;
    play(bruhaSound, 2.33f);
    invoke("canBruhaNa", wholeBetween(25, 33));
}

void SoundZombyManager::playMasikipFat() {
    if (!canMasikipFat || girlOrPushSpeaking() || nagsasalitaPaAngTagaNexSt) return;
    canMasikipFat = false;
    play(masikipFatSound, 0.7f);
    invoke("canMasikipFatNa", between(20.f, 25.f));
}

// ---- the station girl

void SoundZombyManager::playPaparatingNa() {
    setRideMusicVolume(kRideMusicUnderAnnouncement);
    nagsasalitaAngGirlStation = true;
    play(paparatingNaSa, stationGirlVolume);
    // The name follows at 1.7 and the speaking span ends at 4, so the crowd stays held back while
    // the name starts.
    invoke("playStationNme", 1.7f);
    invoke("hindiNaNagsslitaAngGirlStation", 4.f);
}

void SoundZombyManager::playNEXTStation() {
    nagsasalitaAngGirlStation = true;
    setRideMusicVolume(kRideMusicUnderAnnouncement);
    invoke("hindiNaNagsslitaAngGirlStation", 3.3f);
    play(nxtStationSnd, stationGirlVolume);
    // Here the name comes from currentStationNum at 2, and the span closes at 3.3.
    invoke("playCurrentStationNme", 2.f);
}

void SoundZombyManager::playMagbigayan() {
    nagsasalitaAngGirlStation = true;
    // Plays a little above the other announcements: 2.33 becomes about 2.61. The ride music is not
    // lowered for this one.
    play(magbgayanLmanangPo, stationGirlVolume * 1.12f);
    invoke("hindiNaNagsslitaAngGirlStation", 8.f);
}

void SoundZombyManager::playStationName(int index) {
    // Negative values must be refused before the cast below, which would turn -1 into a huge
    // index. With five names, 4 is the last index accepted.
    if (index < 0 || index >= static_cast<int>(StationNames.size())) {
        eng::Log::warning("station announcer: no name clip for station " + std::to_string(index));
        return;
    }
    play(StationNames[static_cast<std::size_t>(index)], stationGirlVolume);
}

void SoundZombyManager::playStationNme() {
    // Calling an empty std::function throws, hence the test. The number is read when this
    // scheduled call runs, not when the announcement began.
    playStationName(stageNum ? stageNum() : 0);
}

void SoundZombyManager::playCurrentStationNme() {
    playStationName(currentStationNum ? currentStationNum() : 0);
}

// Closes the span of all three announcements. It sets the fixed ride volume, not whatever volume
// was in force before.
void SoundZombyManager::hindiNaNagsslitaAngGirlStation() {
    nagsasalitaAngGirlStation = false;
    setRideMusicVolume(kRideMusicVolume);
}

void SoundZombyManager::reset() {
    // Cancelling comes first, or a call left from the old run would act in the new one. A
    // canManulakNa with 10 still to go, for instance, would re-arm a line spoken just after the
    // reset at 10, well short of its minimum of 33.
    for (const char* op : {"canManulakNa", "canDeadNa", "canAngTgalpaNa", "hindiNaNagsasalitaSiManulak",
                           "tposNamagsalitaNgTagalNextSt", "canMasikipNa", "canMasikipFatNa", "canSisingtNa",
                           "nagsasaltaPaSingitNa", "hindiNaNagsslitaAngGirlStation", "canBagongSakayNa",
                           "canAnoUnNa", "canManingitGirlNa", "canBruhaNa"})
        cancelInvoke(op);
    // The calls that would have lowered these flags were just cancelled, so they are cleared by
    // hand. Left true, they would keep the lines that test them silent.
    nagsasalitaPaAngTagaNexSt = false;
    nagsasalitaPaSiManulak = false;
    nagSasalitapaSingit = false;
    nagsasalitaAngGirlStation = false;
    // canSadakoVoice, canLolo and canSadakoSnd are left alone, and so are their scheduled re-arms,
    // so those cooldowns simply run on through a reset.
    canMasikip = canSisingit = canTransformZombySound = canBiteSnd = canAnoUn = canAray = canDeads = true;
    canAngTagalPa = canManulak = canBaongSakay = canManingitGirl = canBruha = canMasikipFat = true;
    cntBgongSkay = 0;
    // An announcement cut off by the reset has lost the call that would raise the music again.
    setRideMusicVolume(kRideMusicVolume);
}

} // namespace relvano
