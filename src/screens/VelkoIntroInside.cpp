/*
 * Plays the intro's sound cues through one audio source and runs its closing as a chain of timed
 * calls. showItBaby starts the picture's fade, fadeCharacter follows 1.77 seconds later, and that
 * schedules showLoadingText and callBack. callBack ends the chain by sending functionName to
 * sendMessageContainer, about 2.13 seconds after showItBaby.
 */
#include "screens/VelkoIntroInside.h"

#include "core/SceneLinks.h"

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace relvano {

void velkoIntroInside::describe(eng::Describer& d) {
    d.op("play_sound_sit", &velkoIntroInside::play_sound_sit);
    d.op("play_sound_chalk", &velkoIntroInside::play_sound_chalk);
    d.op("play_sound_woop", &velkoIntroInside::play_sound_woop);
    d.op("play_sound_controller", &velkoIntroInside::play_sound_controller);
    d.op("play_sound_hitHead", &velkoIntroInside::play_sound_hitHead);
    d.op("play_sound_oldmanBack", &velkoIntroInside::play_sound_oldmanBack);
    d.op("play_sound_awBackScratch", &velkoIntroInside::play_sound_awBackScratch);
    d.op("play_sound_footsteps", &velkoIntroInside::play_sound_footsteps);
    d.op("play_sound_stick", &velkoIntroInside::play_sound_stick);
    d.op("showItBaby", &velkoIntroInside::showItBaby);
    d.op("fadeCharacter", &velkoIntroInside::fadeCharacter);
    d.op("showLoadingText", &velkoIntroInside::showLoadingText);
    d.op("callBack", &velkoIntroInside::callBack);
    d.field("functionName", functionName);
}

void velkoIntroInside::start() {
    if (!origPic) return;
    show(origPic);
    // Shown but with zero size and zero alpha, so the picture stays invisible until showItBaby
    // gives it its real scale and fades it in.
    origPic->transform().setLocalScale({0.f, 0.f, 1.f});
    eng::Tweens::setAlpha(*origPic, 0.f);
}

// Each cue plays on the intro's own source, so the cues of the act overlap as they are cut.
void velkoIntroInside::playAudioClip(const std::string& aClip, float volume, bool isLoop) {
    // The source is created by the first cue if the object has none, and later cues find and reuse
    // it.
    eng::AudioSource* source = gameObject().getComponent<eng::AudioSource>();
    if (!source) source = &gameObject().addComponent<eng::AudioSource>();
    source->loop = isLoop;
    source->playOneShot(aClip, volume);
}

void velkoIntroInside::play_sound_hitHead() {
    playAudioClip(soundPoink, 1.f, false);
    playAudioClip(soundHit, 1.f, false);
}

void velkoIntroInside::showItBaby() {
    if (!origPic) return;
    show(origPic);
    origPic->transform().setLocalScale({0.5974f, 0.5974f, 1.f});
    eng::TweenOptions o;
    o.ease = eng::Ease::Linear;
    runtime().tweens.alphaTo(*origPic, 1.f, 1.33f, o);
    // The fade takes 1.33 seconds, which leaves the picture fully visible for 0.44 seconds before
    // the white starts.
    invoke("fadeCharacter", 1.77f);
}

void velkoIntroInside::fadeCharacter() {
    if (white) {
        show(white);
        eng::Tweens::setAlpha(*white, 0.f);
        eng::TweenOptions o;
        o.ease = eng::Ease::Linear;
        runtime().tweens.alphaTo(*white, 1.f, 0.33f, o);
    }
    // Scheduled outside the check on white, so the closing goes on even when there is no white
    // overlay.
    invoke("showLoadingText", 0.33f);
    // Due 0.03 seconds after the loading text, so the text is up before the receiver acts on the
    // message.
    invoke("callBack", 0.36f);
}

void velkoIntroInside::showLoadingText() {
    show(loadingText);
}

void velkoIntroInside::callBack() {
    if (!sendMessageContainer || functionName.empty()) {
        eng::Log::warning("velkoIntroInside: no receiver for the closing message");
        return;
    }
    sendMessageContainer->sendMessage(functionName);
}

} // namespace relvano
