// The sound back end of the window build: SDL_mixer, clips from assets/audio (WAV or OGG).
// Every loop (the twelve music sources, the flame, the witch) has a reserved channel of its own,
// so a burst of effects never cuts the music; one-shots share a pool, and a full pool gives the
// oldest one-shot's channel to the new sound. Without an audio device the game stays silent,
// with one warning. The clips are decoded on a loader thread started by loadClips, so the window
// opens without waiting for them: their lengths come from the files' headers, a sound asked for
// before its clip is decoded waits a moment for it (the loader takes that one next) and otherwise
// starts as soon as it is ready (a late one-shot that would sound out of step is dropped).
#pragma once

#include "engine/Audio.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

    // Registers every clip in the folder with the runtime's audio (name = file stem, length from
    // the WAV header) and queues it for the loader thread (an OGG clip is decoded at once, for its
    // length).
    void loadClips(const std::filesystem::path& folder, Audio& audio);
    // Once a frame: starts the sounds that were waiting for their clips.
    void update();
    // Waits until every queued clip is decoded (tests and benchmarks).
    void finishLoading();
    bool ready(std::string_view clip);

    void setVolumes(float music, float effects, bool mute);

    void play(int voice, const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    void setListenerVolume(float volume) override;

    // The mixer channel a voice plays on, -1 when it plays on none; that channel's level (0..128).
    int channelOf(int voice) const;
    int channelLevel(int channel) const;

    // How long a sound waits for its clip before it is left to start when ready, and how late a
    // one-shot may still start.
    static constexpr std::chrono::milliseconds kWaitForClip{4};
    static constexpr std::chrono::milliseconds kLateOneShot{150};

private:
    struct Pending {
        int voice = 0;
        std::string clip;
        float volume = 1.f;
        bool loop = false;
        std::chrono::steady_clock::time_point asked;
    };
    struct Playing {
        int channel = -1;
        float volume = 1.f;
        bool loop = false;
    };
    int mixVolume(float volume, bool loop) const;
    // The decoded clip, or nullptr while the loader has not got to it (waiting up to wait for it;
    // coming tells whether it is on its way) or when there is no such clip.
    Mix_Chunk* chunk(std::string_view clip, std::chrono::milliseconds wait, bool* coming);
    void start(int voice, Mix_Chunk* chunk, const std::string& clip, float volume, bool loop);
    void loaderLoop();
    void stopLoader();
    int freeLoopChannel() const;
    int oldestOneShotChannel() const;

    bool open_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_; // the game thread's decoded clips
    std::vector<Pending> pending_;

    // The loader thread: files in, decoded clips out.
    std::mutex loaderMutex_;
    std::condition_variable loaderWake_;
    std::condition_variable loaderDone_;
    std::deque<std::pair<std::string, std::filesystem::path>> queue_;
    std::map<std::string, Mix_Chunk*, std::less<>> decoded_;
    std::string decoding_;
    bool loaderStop_ = false;
    std::thread loader_;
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
