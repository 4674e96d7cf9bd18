// A small scene with the two sound managers, every clip they name registered, and a back end
// that records each voice started (clip, volume) so a test can hear what played and how loud.
#pragma once

#include "audio/SoundSystem.h"
#include "audio/SoundZombyManager.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace relvano::test {

struct Started {
    std::string clip;
    float volume = 0.f;
    bool loop = false;
};

class RecordingBackend final : public eng::AudioBackend {
public:
    explicit RecordingBackend(std::vector<Started>& out, std::map<int, float>& volumes)
        : out_(out), volumes_(volumes) {}
    void play(int voice, const std::string& clip, float volume, bool loop) override {
        out_.push_back({clip, volume, loop});
        // A voice has an entry from its start until its stop, so the map's size is the number of
        // voices still live. A later setVolume shows here, while the Started record keeps the
        // volume the voice began with.
        volumes_[voice] = volume;
    }
    void stop(int voice) override { volumes_.erase(voice); }
    void setVolume(int voice, float volume) override { volumes_[voice] = volume; }
    // The listener volume is dropped here; the mute test reads rt.audio.listenerVolume() instead.
    void setListenerVolume(float) override {}

private:
    std::vector<Started>& out_;
    std::map<int, float>& volumes_;
};

class VoicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        eng::Log::clear();
        sound = &rt.scene().createObject("SoundSystem").addComponent<SoundSystem>();
        // A clip's position is the number of its source, so the order matters: music_station is at
        // index 3, the source the music test expects from playStationMusicLoop.
        sound->mySounds = {"music_menu",      "music_outsideStation", "music_gameplay", "music_station",
                           "music_bday",      "music_popcorn",        "music_shop",     "music_ending",
                           "music_flameLoop", "music_witchCry",       "music_oldTrain", "music_finalStretch"};
        voices = &rt.scene().createObject("SoundZombyManager").addComponent<SoundZombyManager>();
        voices->StationNames = SoundZombyManager::numbered("StationNames", 15);
        // Both functions read the members when called, so a test can change stage halfway through.
        // With stage 3 and current 2 the arrival names StationNames3, the next-station line
        // StationNames2.
        voices->stageNum = [this] { return stage; };
        voices->currentStationNum = [this] { return current; };
        for (const std::string& c : sound->mySounds)
            rt.audio.registerClip(c, 30.f);
        auto reg = [&](const std::vector<std::string>& clips) {
            for (const std::string& c : clips)
                rt.audio.registerClip(c, 1.f);
        };
        SoundZombyManager& v = *voices;
        reg(v.StationNames);
        reg({v.paparatingNaSa, v.nxtStationSnd, v.magbgayanLmanangPo, v.soundSadakoDrop, v.soundLolo,
             v.girlDead, v.maningitGirlSound, v.bruhaSound, v.masikipFatSound});
        for (const auto* a : {&v.soundSadakoVoice, &v.araykoSound, &v.angTagalPaSound, &v.kagat, &v.dead,
                              &v.masikip, &v.sisingitPa, &v.transformToZomby, &v.wagManulak,
                              &v.firstBatchBagongSakay, &v.secondBatchBagongSakay, &v.anoUnSound})
            reg(*a);
        reg(sound->soundHitFlesh);
        reg(sound->KorvanVoice);
        rt.audio.setBackend(std::make_unique<RecordingBackend>(started, liveVolumes));
        // Whatever this frame starts is recorded and then dropped, so each test counts from an
        // empty list. liveVolumes is not cleared: compare its size with an earlier reading.
        rt.frame(1.f / 60.f); // first activation
        started.clear();
    }
    void TearDown() override { rt.scene().clearForSceneChange(); }

    void advance(double seconds) {
        const double until = rt.time.time + seconds;
        // The 1e-9 absorbs rounding, so 0.2 s at normal speed is 12 frames, not 13. Game time must
        // be moving, or the loop never ends.
        while (rt.time.time + 1e-9 < until)
            rt.frame(1.f / 60.f);
    }
    // The clips started since the last clear whose name begins with the prefix.
    int count(const std::string& prefix) const {
        int n = 0;
        // Matches only at the start of the name: "dead" does not count girlDead, but "masikip"
        // also counts masikipFatSound.
        for (const Started& s : started)
            if (s.clip.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // Searches from the newest back. The pointer is into started, so it holds only until another
    // clip starts or the list is cleared; it is null when nothing matches.
    const Started* last(const std::string& prefix) const {
        for (auto it = started.rbegin(); it != started.rend(); ++it)
            if (it->clip.rfind(prefix, 0) == 0) return &*it;
        return nullptr;
    }

    eng::Runtime rt;
    SoundSystem* sound = nullptr;
    SoundZombyManager* voices = nullptr;
    std::vector<Started> started;
    std::map<int, float> liveVolumes;
    int stage = 3;
    int current = 2;
};

} // namespace relvano::test
