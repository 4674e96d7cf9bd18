// The crowd's lines and the station girl: cooldowns, the speaking flags that keep lines from
// talking over each other, the announcements' timing and the ride music under them, the new
// passengers' batches, and what a new run resets.
#include "VoicesFixture.h"

namespace relvano::test {
namespace {

TEST_F(VoicesTest, ASecondBiteWithinFourTenthsIsSilentAndTheFlagReArms) {
    voices->playBiteSound(1.f);
    EXPECT_EQ(count("kagat"), 1);
    advance(0.2);
    voices->playBiteSound(1.f);
    EXPECT_EQ(count("kagat"), 1);
    EXPECT_FALSE(voices->canBiteSnd);
    advance(0.21); // 0.41 s after the first
    EXPECT_TRUE(voices->canBiteSnd);
    voices->playBiteSound(0.5f);
    EXPECT_EQ(count("kagat"), 2);
    EXPECT_FLOAT_EQ(last("kagat")->volume, 0.5f);
}

TEST_F(VoicesTest, TheArrivalAnnouncementBlocksDeathAndPainButNotBitesAndNamesTheStation) {
    sound->playGameplayMusic();
    voices->playPaparatingNa();
    ASSERT_NE(last("paparatingNaSa"), nullptr);
    EXPECT_FLOAT_EQ(last("paparatingNaSa")->volume, 2.33f);
    EXPECT_TRUE(voices->nagsasalitaAngGirlStation);
    EXPECT_FLOAT_EQ(sound->sourceVolume(SoundSystem::kRideMusicSource), 0.2f);

    voices->playDeadSound();
    voices->playArayKoSound();
    voices->playAnoUnSound(1.f);
    voices->playTranformZomby1Sound();
    voices->playBiteSound(1.f);
    EXPECT_EQ(count("dead"), 0);
    EXPECT_EQ(count("araykoSound"), 0);
    EXPECT_EQ(count("anoUnSound"), 0);
    EXPECT_EQ(count("transformToZomby"), 0);
    EXPECT_EQ(count("kagat"), 1);

    advance(1.65);
    EXPECT_EQ(count("StationNames"), 0);
    advance(0.1);
    ASSERT_NE(last("StationNames"), nullptr);
    EXPECT_EQ(last("StationNames")->clip, "StationNames3"); // the station ahead
    advance(2.2);                                           // 3.95 s in: still speaking
    EXPECT_TRUE(voices->nagsasalitaAngGirlStation);
    advance(0.1);
    EXPECT_FALSE(voices->nagsasalitaAngGirlStation);
    EXPECT_FLOAT_EQ(sound->sourceVolume(SoundSystem::kRideMusicSource), 0.77f);
    voices->playDeadSound();
    EXPECT_EQ(count("dead"), 1);
}

TEST_F(VoicesTest, NextStationAndGiveWayAnnouncements) {
    voices->playNEXTStation();
    EXPECT_EQ(count("nxtStationSnd"), 1);
    advance(2.05);
    ASSERT_NE(last("StationNames"), nullptr);
    EXPECT_EQ(last("StationNames")->clip, "StationNames2"); // the last station reached
    advance(1.3);                                           // 3.35 s
    EXPECT_FALSE(voices->nagsasalitaAngGirlStation);

    voices->playMagbigayan();
    EXPECT_NEAR(last("magbgayanLmanangPo")->volume, 2.33f * 1.12f, 1e-4f);
    advance(7.9);
    EXPECT_TRUE(voices->nagsasalitaAngGirlStation);
    advance(0.2);
    EXPECT_FALSE(voices->nagsasalitaAngGirlStation);

    // A station past the end of the names is a warning and silence, never a crash.
    stage = 40;
    voices->playStationNme();
    EXPECT_TRUE(eng::Log::contains("no name clip for station 40"));
}

TEST_F(VoicesTest, TheFarStationLineBlocksDontPushWhichThenBlocksWhatIsThat) {
    voices->playAngTagalPaNgNextStation();
    EXPECT_EQ(count("angTagalPaSound"), 1);
    EXPECT_FLOAT_EQ(last("angTagalPaSound")->volume, 1.2f);
    voices->playWagKangManulakMasikipNaNga();
    EXPECT_EQ(count("wagManulak"), 0);
    advance(2.9);
    EXPECT_TRUE(voices->nagsasalitaPaAngTagaNexSt);
    advance(0.15);
    EXPECT_FALSE(voices->nagsasalitaPaAngTagaNexSt);

    voices->playWagKangManulakMasikipNaNga();
    ASSERT_EQ(count("wagManulak"), 1);
    EXPECT_GE(last("wagManulak")->volume, 1.23f);
    EXPECT_LE(last("wagManulak")->volume, 1.55f);
    voices->playAnoUnSound(1.f);
    voices->playMasikipOrSisingitPa();
    EXPECT_EQ(count("anoUnSound"), 0);
    EXPECT_EQ(count("masikip") + count("sisingitPa"), 0);
    advance(3.05);
    EXPECT_FALSE(voices->nagsasalitaPaSiManulak);
    voices->playAnoUnSound(1.f);
    ASSERT_EQ(count("anoUnSound"), 1);
    EXPECT_FLOAT_EQ(last("anoUnSound")->volume, 2.f); // twice the caller's volume
    // The far-station line re-arms after 15 s.
    advance(9.0);
    EXPECT_TRUE(voices->canAngTagalPa);
}

TEST_F(VoicesTest, NewPassengersAlternateBatchesAndStepThroughThem) {
    SoundZombyManager::bagongSakayCounter = 1; // the first zombie stop: first batch
    std::vector<std::string> said;
    for (int i = 0; i < 4; ++i) {
        voices->playBagongSakay();
        voices->playBagongSakay(); // cooling down: silent
        said.push_back(started.back().clip);
        EXPECT_FLOAT_EQ(started.back().volume, 3.5f);
        EXPECT_FALSE(voices->canBaongSakay);
        advance(7.01);
        EXPECT_TRUE(voices->canBaongSakay);
    }
    EXPECT_EQ(said, (std::vector<std::string>{"firstBatchBagongSakay0", "firstBatchBagongSakay1",
                                              "firstBatchBagongSakay2", "firstBatchBagongSakay0"}));
    ++SoundZombyManager::bagongSakayCounter; // the next zombie stop: second batch, counting on
    voices->playBagongSakay();
    EXPECT_EQ(started.back().clip, "secondBatchBagongSakay1");
    EXPECT_FLOAT_EQ(started.back().volume, 4.f);
    EXPECT_EQ(voices->cntBgongSkay, 2);
}

TEST_F(VoicesTest, ResetReArmsCancelsPendingReArmsAndKeepsTheOldMansFlag) {
    SoundZombyManager::bagongSakayCounter = 1;
    voices->playBagongSakay();
    voices->playDeadSound();
    voices->playWagKangManulakMasikipNaNga();
    voices->playLolo();
    voices->playPaparatingNa();
    ASSERT_FALSE(voices->canLolo);

    voices->reset();
    EXPECT_TRUE(voices->canDeads);
    EXPECT_TRUE(voices->canManulak);
    EXPECT_TRUE(voices->canBaongSakay);
    EXPECT_FALSE(voices->nagsasalitaPaSiManulak);
    EXPECT_FALSE(voices->nagsasalitaAngGirlStation);
    EXPECT_EQ(voices->cntBgongSkay, 0);
    EXPECT_FALSE(voices->canLolo); // kept
    EXPECT_FLOAT_EQ(sound->sourceVolume(SoundSystem::kRideMusicSource), 0.77f);

    // A death line right after the reset is not re-armed early by the one said before it.
    advance(1.0);
    voices->playDeadSound();
    advance(3.5); // 4.5 s after the first: its re-arm would have fired by now
    EXPECT_FALSE(voices->canDeads);
    advance(0.6);
    EXPECT_TRUE(voices->canDeads);
}

TEST_F(VoicesTest, LinesTheirFlagsAndTheirBlockers) {
    // The girl's death cry needs the death flag, does not clear it, and is blocked like it.
    voices->playGirldDead();
    voices->playGirldDead();
    EXPECT_EQ(count("girlDead"), 2);
    EXPECT_TRUE(voices->canDeads);
    voices->playDeadSound();
    voices->playGirldDead();
    EXPECT_EQ(count("girlDead"), 2);

    // Sadako's death makes no sound; her drop lands up to a third of a second later, loud.
    voices->playSadakoDead();
    EXPECT_FALSE(voices->canSadakoSnd);
    voices->playSadakoDrop();
    advance(0.35);
    ASSERT_EQ(count("soundSadakoDrop"), 1);
    EXPECT_FLOAT_EQ(last("soundSadakoDrop")->volume, 2.f);
    advance(0.25);
    EXPECT_TRUE(voices->canSadakoSnd);

    // The transformation cries: one each, their entry, at 0.7.
    voices->playTranformGirl1Sound();
    EXPECT_EQ(last("transformToZomby")->clip, "transformToZomby1");
    EXPECT_FLOAT_EQ(last("transformToZomby")->volume, 0.7f);
    voices->playTranformFat1Sound();
    EXPECT_EQ(count("transformToZomby"), 1);
    advance(0.34);
    voices->playTranformFat1Sound();
    EXPECT_EQ(last("transformToZomby")->clip, "transformToZomby2");

    // The witch's laugh of the girl zombie, and the fat one's complaint.
    voices->playGirlBruha();
    EXPECT_FLOAT_EQ(last("bruhaSound")->volume, 2.33f);
    voices->playMasikipFat();
    EXPECT_FLOAT_EQ(last("masikipFatSound")->volume, 0.7f);
    voices->playSisingitPa();
    EXPECT_TRUE(voices->nagSasalitapaSingit);
    advance(2.55);
    EXPECT_FALSE(voices->nagSasalitapaSingit);

    // The old man: once a second.
    voices->playLolo();
    voices->playLolo();
    EXPECT_EQ(count("soundLolo"), 1);
    advance(1.01);
    voices->playLolo();
    EXPECT_EQ(count("soundLolo"), 2);
}

TEST_F(VoicesTest, AVolumeBelowZeroPlaysAtZeroAndLoudLinesAreNotClipped) {
    voices->playBiteSound(-3.f);
    ASSERT_NE(last("kagat"), nullptr);
    EXPECT_FLOAT_EQ(last("kagat")->volume, 0.f);
    voices->playPaparatingNa();
    EXPECT_FLOAT_EQ(last("paparatingNaSa")->volume, 2.33f);
    EXPECT_FLOAT_EQ(eng::Audio::playable(9.f), eng::Audio::kMaxVolume);
}

// ---- the music and effects player

struct MusicCase {
    void (SoundSystem::*op)();
    int source;
    const char* clip;
};

TEST_F(VoicesTest, EachMusicOperationPlaysItsSource) {
    const MusicCase cases[] = {
        {&SoundSystem::playMainMenuSound, 0, "music_menu"},
        {&SoundSystem::playWaitingForTrainLoop, 0, "music_menu"},
        {&SoundSystem::playWreckingballMusic, 0, "music_menu"},
        {&SoundSystem::playOutsideStationMusicLoop, 1, "music_outsideStation"},
        {&SoundSystem::playGameplayMusic, 2, "music_gameplay"},
        {&SoundSystem::playMainMenuMusic, 2, "music_gameplay"},
        {&SoundSystem::playStationMusicLoop, 3, "music_station"},
        {&SoundSystem::playBdayMusicLoop, 4, "music_bday"},
        {&SoundSystem::playPopcornMusic, 5, "music_popcorn"},
        {&SoundSystem::playShopMusic, 6, "music_shop"},
        {&SoundSystem::playEndGameMusic, 7, "music_ending"},
        {&SoundSystem::playGameplayMusicOldTrain, 10, "music_oldTrain"},
        {&SoundSystem::playGameplayMusic30minToMarluna, 11, "music_finalStretch"},
    };
    for (const MusicCase& c : cases) {
        started.clear();
        (sound->*c.op)();
        EXPECT_EQ(sound->playingSource(), c.source) << c.clip;
        ASSERT_EQ(started.size(), 1u) << c.clip;
        EXPECT_EQ(started[0].clip, c.clip);
        EXPECT_TRUE(started[0].loop);
    }
    // The flame and the witch loop beside the music.
    sound->playGameplayMusic();
    sound->playWitchCry();
    EXPECT_EQ(last("music_witchCry")->clip, "music_witchCry");
    EXPECT_TRUE(eng::Log::contains("witch cry playing!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
    EXPECT_EQ(sound->playingSource(), 2);
    const std::size_t live = liveVolumes.size();
    sound->StopWitchCry();
    EXPECT_EQ(liveVolumes.size(), live - 1);
    EXPECT_EQ(sound->playingSource(), 2);

    // playSound sets the source's loop flag and volume; stopSound stops it.
    started.clear();
    sound->playSound(3, false, 0.5f);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_FALSE(started[0].loop);
    EXPECT_FLOAT_EQ(started[0].volume, 0.5f);
    sound->stopSound(3);
    sound->playSound(99, true, 1.f); // no such source: nothing
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(VoicesTest, MenuVoiceCyclesAndWrapsBeforePlaying) {
    EXPECT_EQ(sound->cntKorvan, 0);
    const std::vector<std::string> order = sound->KorvanVoice; // shuffled at first activation
    std::vector<std::string> said;
    for (int i = 0; i < 4; ++i) {
        sound->playRandomKorvanMainMenu();
        said.push_back(started.back().clip);
    }
    EXPECT_EQ(said, (std::vector<std::string>{order[0], order[1], order[2], order[0]}));
    EXPECT_EQ(sound->cntKorvan, 1);
    // Past the last index, it wraps to 0 before playing.
    sound->cntKorvan = 7;
    sound->playRandomKorvanMainMenu();
    EXPECT_EQ(started.back().clip, order[0]);
    EXPECT_EQ(sound->cntKorvan, 1);
}

TEST_F(VoicesTest, FleshHitsUseOnlyTheFirstTwoAndTheHurtVoiceSaysNothing) {
    for (int i = 0; i < 60; ++i)
        sound->playRandomHit();
    EXPECT_EQ(count("soundHitFlesh0") + count("soundHitFlesh1"), 60);
    EXPECT_GT(count("soundHitFlesh0"), 0);
    EXPECT_GT(count("soundHitFlesh1"), 0);
    started.clear();
    sound->playRandomKorvanSound(true);
    voices->playSadakoDead();
    EXPECT_TRUE(started.empty());
}

TEST_F(VoicesTest, MuteSilencesEverythingAndStopAllKeepsIt) {
    sound->playGameplayMusic();
    sound->muteAll();
    EXPECT_FLOAT_EQ(rt.audio.listenerVolume(), 0.f);
    sound->StopAllSounds();
    EXPECT_FLOAT_EQ(rt.audio.listenerVolume(), 0.f);
    EXPECT_EQ(sound->playingSource(), -1);
    sound->unMuteAll();
    EXPECT_FLOAT_EQ(rt.audio.listenerVolume(), 1.f);
}

TEST_F(VoicesTest, AMissingClipIsAWarningAndSilence) {
    voices->kagat = {"noSuchBite"};
    voices->playBiteSound(1.f);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(eng::Log::contains("no sound clip named noSuchBite"));
}

} // namespace
} // namespace relvano::test
