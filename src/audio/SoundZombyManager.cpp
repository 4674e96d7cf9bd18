#include "audio/SoundZombyManager.h"

#include "engine/Log.h"

namespace relvano {

void SoundZombyManager::describe(eng::Describer& d) {
    d.op("reset", &SoundZombyManager::reset);
    d.op("playWagKangManulakMasikipNaNga", &SoundZombyManager::playWagKangManulakMasikipNaNga);
    d.op("playPaparatingNa", &SoundZombyManager::playPaparatingNa);
    d.op("playMagbigayan", &SoundZombyManager::playMagbigayan);
    d.op("playNEXTStation", &SoundZombyManager::playNEXTStation);
    d.op("playStationNme", &SoundZombyManager::playStationNme);
    d.field("bagongSakayCounter", bagongSakayCounter);
}

void SoundZombyManager::playPaparatingNa() {
    eng::Log::info("announcer: arriving at the next station");
}

void SoundZombyManager::playMagbigayan() {
    eng::Log::info("announcer: please give way to passengers getting off");
}

void SoundZombyManager::playNEXTStation() {
    eng::Log::info("announcer: next station");
}

void SoundZombyManager::playStationNme() {
    eng::Log::info("announcer: the name of this station");
}

void SoundZombyManager::start() {
    registerInstance();
}

} // namespace relvano
