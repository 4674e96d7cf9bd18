/*
 * Plays sounds for one object by remembering the voice numbers that the runtime's Audio returns:
 * one for its own clip and a small ring for one-shots. Stopping and asking whether it plays go
 * through those numbers, with -1 meaning no voice. Numbers of voices that have ended may stay
 * behind, because Audio ignores those it no longer holds.
 */
#include "engine/AudioSource.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace eng {

AudioSource::AudioSource() {
    oneShots_.fill(-1);
}

void AudioSource::describe(Describer& d) {
    d.field("clip", clip);
    d.field("volume", volume);
    d.field("loop", loop);
    d.field("playOnEnable", playOnEnable);
    d.op("play", &AudioSource::play);
    d.op("playOneShot", &AudioSource::playOneShot);
    d.op("stop", &AudioSource::stop);
    d.op("isPlaying", &AudioSource::isPlaying);
    d.op("setVolume", &AudioSource::setVolume);
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::play() {
    Audio& audio = runtime().audio;
    if (voice_ >= 0) audio.stop(voice_);
    voice_ = -1;
    if (clip.empty()) {
        Log::warning(gameObject().name() + ": AudioSource.play with no clip");
        return;
    }
    voice_ = audio.play(clip, std::clamp(volume, 0.f, 1.f), loop);
}

void AudioSource::playOneShot(std::string_view oneShot, float v) {
    // Only the source's volume is capped at 1, so a loud one-shot keeps its boost: 4 on a source
    // at 0.5 plays at 2.
    const int voice = runtime().audio.play(oneShot, std::max(0.f, v) * std::clamp(volume, 0.f, 1.f), false);
    if (voice < 0) return;
    oneShots_[nextOneShot_] = voice;
    // The ninth one-shot overwrites the number of the first.
    nextOneShot_ = (nextOneShot_ + 1) % oneShots_.size();
}

void AudioSource::stop() {
    Audio& audio = runtime().audio;
    if (voice_ >= 0) audio.stop(voice_);
    voice_ = -1;
    for (int& v : oneShots_) {
        if (v >= 0) audio.stop(v);
        v = -1;
    }
}

bool AudioSource::isPlaying() const {
    const Audio& audio = runtime().audio;
    if (voice_ >= 0 && audio.isPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](int v) { return v >= 0 && audio.isPlaying(v); });
}

void AudioSource::setVolume(float v) {
    volume = v;
    // One-shots already sounding keep the volume they started with.
    if (voice_ >= 0) runtime().audio.setVoiceVolume(voice_, std::clamp(volume, 0.f, 1.f));
}

} // namespace eng
