// The sound back end of the window build: SDL_mixer, clips from assets/audio (WAV or OGG).
// Every loop (the twelve music sources, the flame, the witch) has a reserved channel of its own,
// so a burst of effects never cuts the music; one-shots share a pool, and a full pool gives the
// oldest one-shot's channel to the new sound. Without an audio device the game stays silent,
// with one warning.
#pragma once

#include "engine/Audio.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

struct Mix_Chunk;

namespace eng::sdl {

class SdlAudio final : public AudioBackend {
public:
    // Channels reserved for loops (twelve sources and the phone ring), and the one-shots' pool.
    static constexpr int kLoopChannels = 13;
    static constexpr int kOneShotChannels = 32;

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

    // The mixer channel a voice plays on, -1 when it plays on none; that channel's level (0..128).
    int channelOf(int voice) const;
    int channelLevel(int channel) const;

private:
    struct Playing {
        int channel = -1;
        float volume = 1.f;
        bool loop = false;
    };
    int mixVolume(float volume, bool loop) const;
    int freeLoopChannel() const;
    int oldestOneShotChannel() const;

    bool open_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::map<int, Playing> voices_;
    float music_ = 0.8f;
    float effects_ = 1.f;
    float listener_ = 1.f;
    bool mute_ = false;
    // When each channel last started a sound, in the order of plays (ties of the mixer's own
    // millisecond clock would pick any of a burst).
    std::array<std::uint64_t, kLoopChannels + kOneShotChannels> startedAt_{};
    std::uint64_t plays_ = 0;
};

} // namespace eng::sdl
