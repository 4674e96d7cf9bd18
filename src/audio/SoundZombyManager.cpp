#include "audio/SoundZombyManager.h"

namespace relvano {

void SoundZombyManager::describe(eng::Describer& d) {
    d.op("reset", &SoundZombyManager::reset);
    d.op("playWagKangManulakMasikipNaNga", &SoundZombyManager::playWagKangManulakMasikipNaNga);
}

void SoundZombyManager::start() {
    registerInstance();
}

} // namespace relvano
