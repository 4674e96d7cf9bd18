#include "engine/sdl/SdlAudio.h"

#include "engine/Log.h"
#include "engine/Mix.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace eng::sdl {
namespace {
constexpr int kChannels = 48;
}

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
    static_assert(mix::kMaxLevel == MIX_MAX_VOLUME);
    return mix::level(volume, listener_, loop ? music_ : effects_, loop, mute_);
}

void SdlAudio::play(int voice, const std::string& clip, float volume, bool loop) {
    if (!open_) return;
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    // Forget voices whose channel has gone quiet, so the map stays small.
    for (auto v = voices_.begin(); v != voices_.end();)
        v = Mix_Playing(v->second.channel) ? std::next(v) : voices_.erase(v);
    const int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0) return; // every channel busy: this one-shot is dropped
    Mix_Volume(channel, mixVolume(volume, loop));
    voices_[voice] = {channel, volume, loop};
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
