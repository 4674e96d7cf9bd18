#include "audio/SoundSystem.h"

#include "engine/Runtime.h"

namespace relvano {

void SoundSystem::describe(eng::Describer& d) {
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

void SoundSystem::start() {
    registerInstance();
}

void SoundSystem::playAudioClip(const std::string& aClip, float volume, bool isLoop) {
    runtime().audio.play(aClip, volume, isLoop);
}

void SoundSystem::StopAllSounds() {
    runtime().audio.stopAll();
    voices_.fill(-1);
    lastSource_ = -1;
}

void SoundSystem::muteAll() {
    runtime().audio.setListenerVolume(0.f);
}

void SoundSystem::unMuteAll() {
    runtime().audio.setListenerVolume(1.f);
}

void SoundSystem::reset() {
    cancelInvoke("setToFaslCanKorvan");
}

int SoundSystem::playingSource() const {
    if (lastSource_ < 0) return -1;
    const int v = voices_[static_cast<std::size_t>(lastSource_)];
    return v >= 0 && runtime().audio.isPlaying(v) ? lastSource_ : -1;
}

void SoundSystem::playSource(std::size_t index) {
    eng::Audio& audio = runtime().audio;
    if (voices_[index] >= 0) audio.stop(voices_[index]);
    voices_[index] = mySounds[index].empty() ? -1 : audio.play(mySounds[index], 1.f, true);
    lastSource_ = static_cast<int>(index);
}

void SoundSystem::playFlameLoop() {
    // Not music: the source playing as music stays what it was.
    const int music = lastSource_;
    playSource(kFlameLoopSource);
    lastSource_ = music;
}

void SoundSystem::stopSource(std::size_t index) {
    if (voices_[index] >= 0) runtime().audio.stop(voices_[index]);
    voices_[index] = -1;
}

} // namespace relvano
