/*
 * Maps clip names to lengths, hands out numbered voices and passes starts, stops and volumes to
 * the back end when one is set. The bookkeeping does not depend on that back end: a one-shot
 * counts as playing until update has counted its clip length down, a looping voice until it is
 * stopped. A clip must be registered before play can find it. Voices and the record of plays point
 * at the names inside the clip table, so its entries have to stay in place. The last part fills
 * that table from a folder of sound files.
 */
#include "engine/Audio.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {
namespace {
constexpr std::size_t kMaxPlayedRecord = 2048;
}

float Audio::playable(float volume) {
    // The comparison is negated because NaN compares false with everything; this way it ends here
    // instead of passing through std::min.
    if (!(volume > 0.f)) return 0.f;
    return std::min(volume, kMaxVolume);
}

Audio::Audio() {
    voices_.reserve(64);
    played_.reserve(kMaxPlayedRecord);
}

Audio::~Audio() = default;

void Audio::registerClip(std::string_view name, float lengthSeconds) {
    // Registering a name again replaces only its length. The stored key stays where it is, so
    // pointers held by voices and the play record remain valid, while voices already started keep
    // their old countdown.
    clips_.insert_or_assign(std::string(name), std::max(0.f, lengthSeconds));
}

bool Audio::hasClip(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

float Audio::clipLength(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.f : it->second;
}

int Audio::play(std::string_view clip, float volume, bool loop) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        // Checked first so a clip that is missing again and again costs no allocation.
        if (missingWarned_.find(clip) == missingWarned_.end()) {
            missingWarned_.emplace(clip);
            Log::warning("no sound clip named " + std::string(clip));
        }
        return -1;
    }
    // At 2048 entries the oldest 1024 are dropped together, so the cost of shifting the vector
    // comes once in 1024 plays rather than on every play after the limit.
    if (played_.size() >= kMaxPlayedRecord)
        played_.erase(played_.begin(), played_.begin() + kMaxPlayedRecord / 2);
    // Nodes of a std::map do not move when others are added, so the address of the key can be
    // kept.
    played_.push_back(&it->first);
    Voice v;
    v.id = nextVoice_++;
    v.clip = &it->first;
    v.remaining = it->second;
    v.volume = playable(volume);
    v.loop = loop;
    voices_.push_back(v);
    if (backend_) backend_->play(v.id, it->first, v.volume, loop);
    return v.id;
}

void Audio::stop(int voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    // A voice that has already ended is no longer in the list, so callers may pass an old number
    // without effect.
    if (it == voices_.end()) return;
    voices_.erase(it);
    if (backend_) backend_->stop(voice);
}

void Audio::stopAll() {
    if (backend_)
        for (const Voice& v : voices_)
            backend_->stop(v.id);
    voices_.clear();
}

bool Audio::isPlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void Audio::setVoiceVolume(int voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) {
            v.volume = playable(volume);
            if (backend_) backend_->setVolume(voice, v.volume);
        }
}

void Audio::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.f, 1.f);
    if (backend_) backend_->setListenerVolume(listenerVolume_);
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    // A new back end learns the current listener volume here, since it may have been set before
    // the back end existed.
    if (backend_) backend_->setListenerVolume(listenerVolume_);
}

bool Audio::wasPlayed(std::string_view clip) const {
    return std::any_of(played_.begin(), played_.end(), [clip](const std::string* p) { return *p == clip; });
}

void Audio::update(float unscaledDelta) {
    // Looping voices are not counted down, so this pass does not end them.
    for (Voice& v : voices_)
        if (!v.loop) v.remaining -= unscaledDelta;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.loop && v.remaining <= 0.f; }),
                  voices_.end());
}

namespace {

// Seconds of sound in a RIFF/WAVE file, or a negative number when it is not one.
float wavSeconds(const std::filesystem::path& file) {
    // Walks the chunks after the 12-byte RIFF header until it meets the data chunk, whose size
    // divided by the byte rate gives the length: 176400 bytes at 88200 bytes a second are 2
    // seconds.
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return -1.f;
    std::uint32_t byteRate = 0;
    // The limit of 64 chunks keeps a malformed file from holding the loop for long.
    for (int guard = 0; guard < 64; ++guard) {
        char id[4];
        std::uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return -1.f;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return -1.f;
            std::memcpy(&byteRate, fmt + 8, 4);
            // Sixteen bytes of the chunk are already read, and RIFF pads odd-sized chunks to an
            // even length: size 18 skips 2 more bytes, size 19 skips 4.
            in.seekg(size - 16 + (size & 1u), std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // A data chunk met before any format chunk finds a byte rate of 0 and makes the file
            // invalid, which also avoids dividing by zero.
            return byteRate > 0 ? static_cast<float>(size) / static_cast<float>(byteRate) : -1.f;
        } else {
            in.seekg(size + (size & 1u), std::ios::cur);
        }
    }
    return -1.f;
}

} // namespace

int registerClipFolder(Audio& audio, const std::filesystem::path& folder) {
    std::error_code ec;
    // The error code overload makes a folder that is absent or unreadable count as no clips
    // instead of throwing.
    if (!std::filesystem::is_directory(folder, ec)) return 0;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string ext = entry.path().extension().string();
        float seconds;
        if (ext == ".wav") {
            seconds = wavSeconds(entry.path());
            if (seconds < 0.f) {
                Log::warning("not a WAV sound: " + entry.path().string());
                continue;
            }
        } else if (ext == ".ogg") {
            seconds = 1.f;
        } else {
            continue;
        }
        audio.registerClip(entry.path().stem().string(), seconds);
        ++count;
    }
    return count;
}

} // namespace eng
