// The one player of the game's music loops and effects: twelve looping music sources, one-shots
// on its own source, stop-everything and the global mute.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

#include <array>
#include <string>

namespace relvano {

class SoundSystem final : public eng::Component, public eng::Instance<SoundSystem> {
    ENG_COMPONENT(SoundSystem)
public:
    static constexpr std::size_t kMusicSources = 12;

    void describe(eng::Describer& d) override;
    void start() override;

    void playAudioClip(const std::string& aClip, float volume, bool isLoop);
    void StopAllSounds();
    void muteAll();
    void unMuteAll();
    void reset();
    void setToFaslCanKorvan() {}
    void playEdiMaligayaAko() {}

    void playMainMenuSound() { playSource(0); }
    void playWaitingForTrainLoop() { playSource(0); }
    void playWreckingballMusic() { playSource(0); }
    void playOutsideStationMusicLoop() { playSource(1); }
    void playGameplayMusic() { playSource(2); }
    void playMainMenuMusic() { playSource(2); }
    void playStationMusicLoop() { playSource(3); }
    void playBdayMusicLoop() { playSource(4); }
    void playPopcornMusic() { playSource(5); }
    void playShopMusic() { playSource(6); }
    void stopShopMusic() { stopSource(6); }
    void playEndGameMusic() { playSource(7); }
    void playGameplayMusicOldTrain() { playSource(10); }
    void playGameplayMusic30minToMarluna() { playSource(11); }
    // The flamethrower's roar while the flame burns.
    void playFlameLoop();
    void stopFlameLoop() { stopSource(kFlameLoopSource); }

    // The music source playing now, -1 for none (the last one started wins).
    int playingSource() const;

    // The clip of each music source, by index.
    std::array<std::string, kMusicSources> mySounds;

private:
    // The flame's roar is a looping source of its own beside the music.
    static constexpr std::size_t kFlameLoopSource = 8;

    void playSource(std::size_t index);
    void stopSource(std::size_t index);

    std::array<int, kMusicSources> voices_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int lastSource_ = -1;
};

} // namespace relvano
