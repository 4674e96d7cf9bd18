// The sound back end of the window build: SDL_mixer with 32 channels, clips from
// assets/audio (WAV or OGG). Without an audio device the game stays silent, with one warning.
#pragma once

#include "engine/Audio.h"

#include <filesystem>
#include <map>
#include <string>

struct Mix_Chunk;

namespace eng::sdl {

class SdlAudio final : public AudioBackend {
public:
    // Opens the device; false (and a warning) when there is none.
    bool open();
    ~SdlAudio() override;

    // Loads every clip in the folder and registers it (name = file stem, length from the
    // sample count) with the runtime's audio.
    void loadClips(const std::filesystem::path& folder, Audio& audio);

    void setVolumes(float music, float effects, bool mute);

    void play(int voice, const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    void setListenerVolume(float volume) override;

private:
    struct Playing {
        int channel = -1;
        float volume = 1.f;
        bool loop = false;
    };
    int mixVolume(float volume, bool loop) const;

    bool open_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::map<int, Playing> voices_;
    float music_ = 0.8f;
    float effects_ = 1.f;
    float listener_ = 1.f;
    bool mute_ = false;
};

} // namespace eng::sdl
