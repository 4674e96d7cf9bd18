/*
 * Plays the game's sounds through the runtime's audio in two ways. Numbered sources keep a clip,
 * loop flag, volume and current voice, so they can be restarted, adjusted or stopped by index;
 * clips played by name keep no voice here. A voice of -1 means the source has none. The source
 * started last counts as the music, except for those started beside it, which leave that record
 * alone.
 */
#include "audio/SoundSystem.h"

#include "audio/SoundZombyManager.h"

#include "core/KelmoTools.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace relvano {

SoundSystem::SoundSystem()
    : soundHitFlesh(SoundZombyManager::numbered("soundHitFlesh", 3)),
      KorvanVoice(SoundZombyManager::numbered("KorvanVoice", 3)) {}

void SoundSystem::describe(eng::Describer& d) {
    d.field("cntKorvan", cntKorvan);
    d.op("playSound", &SoundSystem::playSound);
    d.op("stopSound", &SoundSystem::stopSound);
    d.op("setSourceVolume", &SoundSystem::setSourceVolume);
    d.op("sourceVolume", &SoundSystem::sourceVolume);
    d.op("playRandomHit", &SoundSystem::playRandomHit);
    d.op("playRandomKorvanMainMenu", &SoundSystem::playRandomKorvanMainMenu);
    d.op("playRandomKorvanSound", &SoundSystem::playRandomKorvanSound);
    d.op("playWitchCry", &SoundSystem::playWitchCry);
    d.op("StopWitchCry", &SoundSystem::StopWitchCry);
    d.op("playAudioClip", &SoundSystem::playAudioClip);
    d.op("StopAllSounds", &SoundSystem::StopAllSounds);
    d.op("muteAll", &SoundSystem::muteAll);
    d.op("unMuteAll", &SoundSystem::unMuteAll);
    d.op("reset", &SoundSystem::reset);
    d.op("setToFaslCanKorvan", &SoundSystem::setToFaslCanKorvan);
    d.op("playEdiMaligayaAko", &SoundSystem::playEdiMaligayaAko);
    d.op("playMainMenuSound", &SoundSystem::playMainMenuSound);
    d.op("playWaitingForTrainLoop", &SoundSystem::playWaitingForTrainLoop);
    d.op("playWreckingballMusic", &SoundSystem::playWreckingballMusic);
    d.op("playOutsideStationMusicLoop", &SoundSystem::playOutsideStationMusicLoop);
    d.op("playGameplayMusic", &SoundSystem::playGameplayMusic);
    d.op("playMainMenuMusic", &SoundSystem::playMainMenuMusic);
    d.op("playStationMusicLoop", &SoundSystem::playStationMusicLoop);
    d.op("playBdayMusicLoop", &SoundSystem::playBdayMusicLoop);
    d.op("playPopcornMusic", &SoundSystem::playPopcornMusic);
    d.op("playShopMusic", &SoundSystem::playShopMusic);
    d.op("stopShopMusic", &SoundSystem::stopShopMusic);
    d.op("playEndGameMusic", &SoundSystem::playEndGameMusic);
    d.op("playGameplayMusicOldTrain", &SoundSystem::playGameplayMusicOldTrain);
    d.op("playGameplayMusic30minToMarluna", &SoundSystem::playGameplayMusic30minToMarluna);
    d.op("playFlameLoop", &SoundSystem::playFlameLoop);
    d.op("stopFlameLoop", &SoundSystem::stopFlameLoop);
    d.op("playingSource", &SoundSystem::playingSource);
}

// The shuffle walks from the last entry down, swapping each with one at or before it; an empty or
// single-entry list is left as it is.
void SoundSystem::start() {
    registerInstance();
    // The menu's voice lines cycle in an order that stays fixed for the scene (a cosmetic
    // shuffle: the sound never changes a run).
    for (std::size_t i = KorvanVoice.size(); i > 1; --i)
        std::swap(KorvanVoice[i - 1],
                  KorvanVoice[static_cast<std::size_t>(kelmoTools::cosmeticInt(0, static_cast<int>(i) - 1))]);
}

void SoundSystem::playSound(int adSource, bool isLoop, float _volume) {
    // Checked while still signed: a negative index cast to size_t would become a huge one. Bad
    // indices are ignored.
    if (adSource < 0 || adSource >= static_cast<int>(kMusicSources)) return;
    const auto i = static_cast<std::size_t>(adSource);
    mySoundsLoop[i] = isLoop;
    // Negative volumes become 0; there is no upper limit. Loop flag and volume must be stored
    // before playSource, which reads them from the arrays.
    mySoundsVolume[i] = std::max(0.f, _volume);
    playSource(i);
}

void SoundSystem::stopSound(int adSource) {
    if (adSource < 0 || adSource >= static_cast<int>(kMusicSources)) return;
    stopSource(static_cast<std::size_t>(adSource));
}

void SoundSystem::setSourceVolume(int adSource, float volume) {
    if (adSource < 0 || adSource >= static_cast<int>(kMusicSources)) return;
    const auto i = static_cast<std::size_t>(adSource);
    mySoundsVolume[i] = std::max(0.f, volume);
    // Without a voice the volume is only stored, and applies when playSource next starts this
    // source, unless playSound replaces it first.
    if (voices_[i] >= 0) runtime().audio.setVoiceVolume(voices_[i], mySoundsVolume[i]);
}

// Gives the stored volume, whether or not the source is playing or the listener is muted. A bad
// index also reads as 0.
float SoundSystem::sourceVolume(int adSource) const {
    if (adSource < 0 || adSource >= static_cast<int>(kMusicSources)) return 0.f;
    return mySoundsVolume[static_cast<std::size_t>(adSource)];
}

void SoundSystem::playRandomHit() {
    // Only the first two flesh hits are used.
    const int count = std::min(2, static_cast<int>(soundHitFlesh.size()));
    if (count == 0) return;
    playAudioClip(soundHitFlesh[static_cast<std::size_t>(kelmoTools::cosmeticInt(0, count - 1))], 1.f, false);
}

void SoundSystem::playRandomKorvanMainMenu() {
    if (KorvanVoice.empty()) return;
    // The wrap happens on the next call, not after the increment: with three lines the counter
    // reads 3 after the last one, then goes back to 0 here. The negative check matters because the
    // counter is also a described field.
    if (cntKorvan < 0 || cntKorvan >= static_cast<int>(KorvanVoice.size())) cntKorvan = 0;
    playAudioClip(KorvanVoice[static_cast<std::size_t>(cntKorvan)], 1.f, false);
    ++cntKorvan;
}

void SoundSystem::playWitchCry() {
    playBesideMusic(kWitchCrySource);
    eng::Log::info("witch cry playing!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
}

void SoundSystem::playAudioClip(std::string_view aClip, float volume, bool isLoop) {
    // The voice number is dropped, so stopSound can't end a loop started here; StopAllSounds can.
    runtime().audio.play(aClip, volume, isLoop);
}

void SoundSystem::StopAllSounds() {
    runtime().audio.stopAll();
    // The voices have just been ended, so their numbers must be forgotten too, or later calls
    // would act on stale ones.
    voices_.fill(-1);
    lastSource_ = -1;
}

void SoundSystem::muteAll() {
    // Only the listener's volume changes: voices and stored source volumes stay as they are, so
    // unMuteAll needs to restart nothing.
    runtime().audio.setListenerVolume(0.f);
}

void SoundSystem::unMuteAll() {
    runtime().audio.setListenerVolume(1.f);
}

void SoundSystem::reset() {
    // The pending call is matched by its name. Sounds already playing and the voice line counter
    // are not touched.
    cancelInvoke("setToFaslCanKorvan");
}

int SoundSystem::playingSource() const {
    if (lastSource_ < 0) return -1;
    const int v = voices_[static_cast<std::size_t>(lastSource_)];
    // A clip that ends by itself leaves its number in voices_, so the audio is asked as well.
    return v >= 0 && runtime().audio.isPlaying(v) ? lastSource_ : -1;
}

// Restarts one source and makes it the current music. Other sources are not stopped, so a caller
// changing tracks has to stop the old one itself.
void SoundSystem::playSource(std::size_t index) {
    eng::Audio& audio = runtime().audio;
    // The old voice goes first; once its number is overwritten, this source could no longer stop
    // it.
    if (voices_[index] >= 0) audio.stop(voices_[index]);
    voices_[index] = mySounds[index].empty()
                         ? -1
                         : audio.play(mySounds[index], mySoundsVolume[index], mySoundsLoop[index]);
    lastSource_ = static_cast<int>(index);
}

void SoundSystem::playBesideMusic(std::size_t index) {
    // playSource overwrites lastSource_, so it is saved and put back; playingSource then goes on
    // reporting the music while the cry or the flame sounds.
    const int music = lastSource_;
    playSource(index);
    lastSource_ = music;
}

void SoundSystem::playFlameLoop() {
    playBesideMusic(kFlameLoopSource);
}

void SoundSystem::stopSource(std::size_t index) {
    if (voices_[index] >= 0) runtime().audio.stop(voices_[index]);
    // Clearing the number makes a second stop do nothing. lastSource_ stays, but playingSource
    // returns -1 for a source without a voice.
    voices_[index] = -1;
}

} // namespace relvano
