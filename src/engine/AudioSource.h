// A sound player on an object: its clip (looping or not) at a volume, started on demand or
// when the object is switched on, plus one-shots of any clip on top. Everything goes through
// the runtime's Audio, which records what played; it stops when the object is switched off.
#pragma once

#include "engine/Component.h"

#include <array>
#include <string>
#include <string_view>

namespace eng {

class AudioSource final : public Component {
    ENG_COMPONENT(AudioSource)

public:
    AudioSource();

    void describe(Describer& d) override;
    void onEnable() override;
    void onDisable() override;

    // Starts its clip from the beginning (stopping the one it was playing).
    void play();
    // Another clip over whatever plays, at volume × this source's volume.
    void playOneShot(std::string_view clip, float volume);
    // Stops its clip and its one-shots.
    void stop();
    // Its clip or any of its one-shots is still sounding.
    bool isPlaying() const;
    // Changes the volume, the sounding clip's too.
    void setVolume(float v);

    std::string clip;
    float volume = 1.f;
    bool loop = false;
    bool playOnEnable = false;

private:
    int voice_ = -1;
    // The most recent one-shots; an older one past this many plays on untracked.
    std::array<int, 8> oneShots_{};
    std::size_t nextOneShot_ = 0;
};

} // namespace eng
