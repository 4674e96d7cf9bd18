// Sound clips by name, voices playing them, and the listener volume. The back end makes the
// noise (SDL_mixer in the window); the runtime itself records what played, so tests and
// scenario scripts can check it ("expect sound"), and a missing clip is a warning, never a crash.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the clip on a voice the runtime numbered; volume already includes the listener's.
    virtual void play(int voice, const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void setListenerVolume(float volume) = 0;
};

class Audio final {
public:
    // A voice's volume runs from 0 to this: callers play lines that must cut through the music
    // above 1 (2.33, 3.3, 4), and the mixer gives them the headroom to be louder, not clipped.
    static constexpr float kMaxVolume = 4.f;
    // The volume a voice plays at: below 0 (or not a number) is 0, above the maximum the maximum.
    static float playable(float volume);

    Audio();
    ~Audio();

    // A clip the game may play, with its length (a voice of a one-shot ends after it).
    void registerClip(std::string_view name, float lengthSeconds);
    bool hasClip(std::string_view name) const;
    float clipLength(std::string_view name) const;
    const std::map<std::string, float, std::less<>>& clips() const { return clips_; }

    // Returns the voice, or -1 when the clip is unknown (logged once per clip).
    int play(std::string_view clip, float volume = 1.f, bool loop = false);
    void stop(int voice);
    void stopAll();
    bool isPlaying(int voice) const;
    void setVoiceVolume(int voice, float volume);

    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }

    // Replaces the back end (nullptr: silent).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }

    // What played since the last clear, in order (bounded).
    // Pointers into the clip table, so recording a play never allocates.
    const std::vector<const std::string*>& played() const { return played_; }
    bool wasPlayed(std::string_view clip) const;
    void clearPlayed() { played_.clear(); }

    // Ends one-shot voices whose clip has run out (on real time: sound is not slowed by the
    // game's time scale).
    void update(float unscaledDelta);

private:
    struct Voice {
        int id = -1;
        const std::string* clip = nullptr;
        float remaining = 0.f;
        float volume = 1.f;
        bool loop = false;
    };

    std::map<std::string, float, std::less<>> clips_;
    std::vector<Voice> voices_;
    std::vector<const std::string*> played_;
    std::set<std::string, std::less<>> missingWarned_;
    std::unique_ptr<AudioBackend> backend_;
    float listenerVolume_ = 1.f;
    int nextVoice_ = 1;
};

// Registers every WAV or OGG file in the folder as a clip named after its file (lengths read from
// WAV headers; an OGG counts as one second). Headless runs use it so the game knows its clips
// without a sound device. Returns how many clips it found.
int registerClipFolder(Audio& audio, const std::filesystem::path& folder);

} // namespace eng
