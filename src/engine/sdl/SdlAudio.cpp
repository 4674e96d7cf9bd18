#include "engine/sdl/SdlAudio.h"

#include "engine/Log.h"
#include "engine/Mix.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace eng::sdl {
namespace {
constexpr int kChannels = SdlAudio::kLoopChannels + SdlAudio::kOneShotChannels;
constexpr int kOneShotGroup = 1;
} // namespace

bool SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no audio: ") + SDL_GetError() + "; the game plays silently");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("no audio device: ") + Mix_GetError() + "; the game plays silently");
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // Channels 0..12 never take a one-shot; the rest are the one-shots' group.
    Mix_ReserveChannels(kLoopChannels);
    Mix_GroupChannels(kLoopChannels, kChannels - 1, kOneShotGroup);
    open_ = true;
    return true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
}

void SdlAudio::loadClips(const std::filesystem::path& folder, Audio& audio) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::warning("no sound folder at " + folder.string());
        return;
    }
    int freq = 44100;
    Uint16 format = MIX_DEFAULT_FORMAT;
    int channels = 2;
    if (open_) Mix_QuerySpec(&freq, &format, &channels);
    const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto ext = entry.path().extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        const std::string name = entry.path().stem().string();
        float length = 1.f;
        if (open_) {
            Mix_Chunk* chunk = Mix_LoadWAV(entry.path().string().c_str());
            if (!chunk) {
                Log::warning("could not load sound " + entry.path().string() + ": " + Mix_GetError());
                continue;
            }
            chunks_[name] = chunk;
            length = static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame * freq);
        }
        audio.registerClip(name, length);
    }
}

void SdlAudio::setVolumes(float music, float effects, bool mute) {
    music_ = music;
    effects_ = effects;
    mute_ = mute;
    for (auto& [voice, p] : voices_)
        Mix_Volume(p.channel, mixVolume(p.volume, p.loop));
}

int SdlAudio::mixVolume(float volume, bool loop) const {
    // The caller's volume runs to Audio::kMaxVolume over full-scale clips; the buses leave the
    // headroom that keeps 2.33, 3.3 and 4 louder than 1 instead of clipped to it.
    static_assert(mix::kMaxLevel == MIX_MAX_VOLUME);
    return mix::level(Audio::playable(volume), listener_, loop ? music_ : effects_, loop, mute_);
}

int SdlAudio::freeLoopChannel() const {
    for (int c = 0; c < kLoopChannels; ++c)
        if (!Mix_Playing(c)) return c;
    return -1;
}

void SdlAudio::play(int voice, const std::string& clip, float volume, bool loop) {
    if (!open_) return;
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    int channel = -1;
    if (loop) {
        channel = freeLoopChannel();
        if (channel < 0) {
            Log::warning("every loop channel is busy: " + clip + " does not play");
            return;
        }
    } else {
        channel = Mix_GroupAvailable(kOneShotGroup);
        if (channel < 0) {
            // A full pool: the oldest one-shot makes way for the new sound.
            channel = oldestOneShotChannel();
            if (channel >= 0) Mix_HaltChannel(channel);
        }
        if (channel < 0) return;
    }
    // Forget voices whose channel has gone quiet or is taken over now, so a later stop of an old
    // voice never halts the new sound on its channel.
    for (auto v = voices_.begin(); v != voices_.end();)
        v = v->second.channel == channel || !Mix_Playing(v->second.channel) ? voices_.erase(v) : std::next(v);
    // The clip loops sample-exactly on its channel (the mixer wraps it with no gap).
    if (Mix_PlayChannel(channel, it->second, loop ? -1 : 0) < 0) return;
    Mix_Volume(channel, mixVolume(volume, loop));
    startedAt_[static_cast<std::size_t>(channel)] = ++plays_;
    voices_[voice] = {channel, volume, loop};
}

int SdlAudio::oldestOneShotChannel() const {
    int oldest = -1;
    for (int c = kLoopChannels; c < kChannels; ++c)
        if (oldest < 0 ||
            startedAt_[static_cast<std::size_t>(c)] < startedAt_[static_cast<std::size_t>(oldest)])
            oldest = c;
    return oldest;
}

int SdlAudio::channelOf(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.channel;
}

int SdlAudio::channelLevel(int channel) const {
    return open_ ? Mix_Volume(channel, -1) : 0;
}

void SdlAudio::stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void SdlAudio::setVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    Mix_Volume(it->second.channel, mixVolume(volume, it->second.loop));
}

void SdlAudio::setListenerVolume(float volume) {
    listener_ = volume;
    for (auto& [voice, p] : voices_)
        Mix_Volume(p.channel, mixVolume(p.volume, p.loop));
}

} // namespace eng::sdl
