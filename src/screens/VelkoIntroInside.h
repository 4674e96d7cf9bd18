// The studio intro's sound cues, called by the old man's key frames, and its closing: the studio
// picture fades in, the screen washes white, the loading text shows and the splash is told, by
// name, that it is done.
#pragma once

#include "engine/Component.h"

#include <string>

namespace eng {
class SceneObject;
}

namespace relvano {

class velkoIntroInside final : public eng::Component {
    ENG_COMPONENT(velkoIntroInside)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void playAudioClip(const std::string& aClip, float volume, bool isLoop);
    void play_sound_sit() { playAudioClip(soundSit, 0.33f, false); }
    void play_sound_chalk() { playAudioClip(soundChalk, 0.09f, false); }
    void play_sound_woop() { playAudioClip(soundWoop, 1.2f, false); }
    void play_sound_controller() { playAudioClip(soundController, 0.7f, false); }
    void play_sound_hitHead();
    void play_sound_oldmanBack() { playAudioClip(oldmanBack, 0.12f, false); }
    void play_sound_awBackScratch() { playAudioClip(awBack, 0.7f, false); }
    void play_sound_footsteps() { playAudioClip(soundFootsteps, 1.f, false); }
    void play_sound_stick() { playAudioClip(soundStick, 0.55f, false); }

    void showItBaby();
    void fadeCharacter();
    void showLoadingText();
    void callBack();

    eng::SceneObject* origPic = nullptr;
    eng::SceneObject* sendMessageContainer = nullptr;
    std::string functionName;
    eng::SceneObject* character = nullptr;
    std::string soundFootsteps;
    std::string soundStick;
    std::string awBack;
    std::string oldmanBack;
    std::string soundPoink;
    std::string soundHit;
    std::string soundWoop;
    std::string soundController;
    std::string soundSit;
    std::string soundChalk;
    eng::SceneObject* white = nullptr;
    eng::SceneObject* loadingText = nullptr;
};

} // namespace relvano
