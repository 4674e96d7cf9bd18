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
constexpr int kRate = 22050;
} // namespace

bool SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no audio: ") + SDL_GetError() + "; the game plays silently");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // The device plays at the rate and layout the clips are made at (tools/SynthSounds.cpp: 22,050
    // Hz mono, and no sound is panned), so a decoded clip is no bigger than its file: at 44.1 kHz
    // stereo the clips took four times the memory for the same sound. 512 frames keep the
    // latency of 1,024 at 44.1 kHz.
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 1, 512) != 0) {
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
    stopLoader();
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    for (auto& [name, chunk] : decoded_)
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
    // The lengths come from the headers: nothing is decoded on the way to the first frame.
    registerClipFolder(audio, folder);
    if (!open_) return;
    int freq = 44100;
    Uint16 format = MIX_DEFAULT_FORMAT;
    int channels = 2;
    Mix_QuerySpec(&freq, &format, &channels);
    const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    std::vector<std::pair<std::uintmax_t, std::filesystem::path>> wavs;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto ext = entry.path().extension().string();
        const std::string name = entry.path().stem().string();
        if (ext == ".wav" && audio.hasClip(name)) {
            wavs.emplace_back(entry.file_size(ec), entry.path());
        } else if (ext == ".ogg") {
            // An OGG clip's length is known only once it is decoded.
            Mix_Chunk* c = Mix_LoadWAV(entry.path().string().c_str());
            if (!c) {
                Log::warning("could not load sound " + entry.path().string() + ": " + Mix_GetError());
                continue;
            }
            if (auto old = chunks_.find(name); old != chunks_.end()) Mix_FreeChunk(old->second);
            chunks_[name] = c;
            audio.registerClip(name, static_cast<float>(c->alen) / static_cast<float>(bytesPerFrame * freq));
        }
    }
    // Short effects first: many are ready at once, and the long music has the menu's time.
    std::sort(wavs.begin(), wavs.end());
    {
        std::lock_guard lock(loaderMutex_);
        for (auto& [bytes, path] : wavs)
            queue_.emplace_back(path.stem().string(), path);
        if (!loader_.joinable() && !queue_.empty()) loader_ = std::thread([this] { loaderLoop(); });
    }
    loaderWake_.notify_one();
}

void SdlAudio::loaderLoop() {
    std::unique_lock lock(loaderMutex_);
    for (;;) {
        loaderWake_.wait(lock, [this] { return loaderStop_ || !queue_.empty(); });
        if (loaderStop_) break;
        auto [name, path] = std::move(queue_.front());
        queue_.pop_front();
        decoding_ = name;
        lock.unlock();
        Mix_Chunk* c = Mix_LoadWAV(path.string().c_str());
        const std::string problem = c ? std::string() : Mix_GetError();
        lock.lock();
        decoding_.clear();
        if (c) {
            if (auto old = decoded_.find(name); old != decoded_.end()) Mix_FreeChunk(old->second);
            decoded_[name] = c;
        } else {
            Log::warning("could not load sound " + path.string() + ": " + problem);
        }
        loaderDone_.notify_all();
    }
}

void SdlAudio::stopLoader() {
    {
        std::lock_guard lock(loaderMutex_);
        loaderStop_ = true;
        queue_.clear();
    }
    loaderWake_.notify_all();
    if (loader_.joinable()) loader_.join();
}

void SdlAudio::finishLoading() {
    std::unique_lock lock(loaderMutex_);
    loaderDone_.wait(
        lock, [this] { return loaderStop_ || !loader_.joinable() || (queue_.empty() && decoding_.empty()); });
}

bool SdlAudio::ready(std::string_view clip) {
    return chunk(clip, std::chrono::milliseconds(0), nullptr) != nullptr;
}

Mix_Chunk* SdlAudio::chunk(std::string_view clip, std::chrono::milliseconds wait, bool* coming) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    std::unique_lock lock(loaderMutex_);
    auto take = [&]() -> Mix_Chunk* {
        auto d = decoded_.find(clip);
        if (d == decoded_.end()) return nullptr;
        Mix_Chunk* c = d->second;
        chunks_.emplace(d->first, c);
        decoded_.erase(d);
        return c;
    };
    if (Mix_Chunk* c = take()) return c;
    // Not decoded yet: the loader takes this clip next, and the caller may wait a moment.
    auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const auto& q) { return q.first == clip; });
    if (queued == queue_.end() && decoding_ != clip) return nullptr; // no such clip
    if (coming) *coming = true;
    if (queued != queue_.end() && queued != queue_.begin()) {
        auto job = std::move(*queued);
        queue_.erase(queued);
        queue_.push_front(std::move(job));
    }
    if (wait.count() > 0) loaderDone_.wait_for(lock, wait, [&] { return decoded_.count(clip) > 0; });
    return take();
}

void SdlAudio::update() {
    if (pending_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    for (auto p = pending_.begin(); p != pending_.end();) {
        if (!p->loop && now - p->asked > kLateOneShot) {
            p = pending_.erase(p); // out of step with what made it: better unheard
            continue;
        }
        Mix_Chunk* c = chunk(p->clip, std::chrono::milliseconds(0), nullptr);
        if (!c) {
            ++p;
            continue;
        }
        const Pending ready = std::move(*p);
        p = pending_.erase(p);
        start(ready.voice, c, ready.clip, ready.volume, ready.loop);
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
    // A new sound on a voice replaces the one still waiting there.
    std::erase_if(pending_, [voice](const Pending& p) { return p.voice == voice; });
    bool coming = false;
    if (Mix_Chunk* c = chunk(clip, kWaitForClip, &coming)) {
        start(voice, c, clip, volume, loop);
    } else if (coming) {
        pending_.push_back(Pending{voice, clip, volume, loop, std::chrono::steady_clock::now()});
    }
}

void SdlAudio::start(int voice, Mix_Chunk* chunk, const std::string& clip, float volume, bool loop) {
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
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return;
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
    std::erase_if(pending_, [voice](const Pending& p) { return p.voice == voice; });
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void SdlAudio::setVolume(int voice, float volume) {
    for (Pending& p : pending_)
        if (p.voice == voice) p.volume = volume;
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
