#include "audio/SoundZombyManager.h"

#include "journey/Station.h"

#include "engine/Log.h"

#include <string>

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

namespace {

std::string stationName(int index) {
    const Station* st = Station::instance;
    if (!st || index < 0 || index >= static_cast<int>(st->stationNames.size())) return "station " + std::to_string(index);
    return st->stationNames[static_cast<std::size_t>(index)];
}

} // namespace

void SoundZombyManager::playPaparatingNa() {
    eng::Log::info("announcer: arriving at " + stationName(Station::instance ? Station::instance->stage_num : 0));
}

void SoundZombyManager::playMagbigayan() {
    eng::Log::info("announcer: please give way to passengers getting off");
}

void SoundZombyManager::playNEXTStation() {
    eng::Log::info("announcer: next station, " +
                   stationName(Station::instance ? Station::instance->CURRENT_STATION_NUM : 0));
}

void SoundZombyManager::playStationNme() {
    eng::Log::info("announcer: " + stationName(Station::instance ? Station::instance->stage_num : 0));
}

void SoundZombyManager::start() {
    instance = this;
}

SoundZombyManager::~SoundZombyManager() {
    if (instance == this) instance = nullptr;
}

} // namespace relvano
