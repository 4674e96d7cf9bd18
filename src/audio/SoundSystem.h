// The one player of the game's music loops and effects: twelve looping music sources, one-shots
// on its own source, stop-everything and the global mute, and the player character's voice lines
// on the menu.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

#include <array>
#include <string>
#include <vector>

namespace relvano {

class SoundSystem final : public eng::Component, public eng::Instance<SoundSystem> {
    ENG_COMPONENT(SoundSystem)
public:
    static constexpr std::size_t kMusicSources = 12;
    // The train-ride music, which the station girl's announcements lower.
    static constexpr int kRideMusicSource = 2;

    SoundSystem();

    void describe(eng::Describer& d) override;
    void start() override;

    void playAudioClip(std::string_view aClip, float volume, bool isLoop);
    void StopAllSounds();
    void muteAll();
    void unMuteAll();
    void reset();
    void setToFaslCanKorvan() {}
    void playEdiMaligayaAko() {}

    // Sets a music source's loop flag and volume, then plays it from the start.
    void playSound(int adSource, bool isLoop, float _volume);
    void stopSound(int adSource);
    // A source's volume, the sounding track's too (a negative volume plays at 0).
    void setSourceVolume(int adSource, float volume);
    float sourceVolume(int adSource) const;

    // A flesh hit: one of the first two soundHitFlesh clips.
    void playRandomHit();
    // The player character's voice on the menu, in the order shuffled at first activation.
    void playRandomKorvanMainMenu();
    // The player's voice when hurt: says nothing.
    void playRandomKorvanSound(bool /*isAdik*/) {}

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
    // The witch crying while she is shown; quiet once she is angry, hidden or gone.
    void playWitchCry();
    void StopWitchCry() { stopSource(kWitchCrySource); }

    // The music source playing now, -1 for none (the last one started wins).
    int playingSource() const;

    // The clip of each music source, by index.
    std::array<std::string, kMusicSources> mySounds;
    // Each source's loop flag and volume (the scene's base values).
    std::array<bool, kMusicSources> mySoundsLoop{true, true, true, true, true, true,
                                                 true, true, true, true, true, true};
    std::array<float, kMusicSources> mySoundsVolume{1.f, 1.f, 1.f, 1.f, 1.f, 1.f,
                                                    1.f, 1.f, 1.f, 1.f, 1.f, 1.f};

    std::vector<std::string> soundHitFlesh;
    std::vector<std::string> KorvanVoice;
    int cntKorvan = 0; // the next menu voice line

private:
    // The flame's roar is a looping source of its own beside the music.
    static constexpr std::size_t kFlameLoopSource = 8;
    static constexpr std::size_t kWitchCrySource = 9;

    // Plays a loop beside the music: the source playing as music stays what it was.
    void playBesideMusic(std::size_t index);

    void playSource(std::size_t index);
    void stopSource(std::size_t index);

    std::array<int, kMusicSources> voices_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int lastSource_ = -1;
};

} // namespace relvano
