/*
 * Tests two audio devices behind one set of calls: a silent one whose clock moves only through
 * Advance, and a mixer that plays in real time on SDL's dummy driver. In both, a clip is loaded
 * from a recipe, a voice is created, and Play ties the two together until the clip ends, is
 * stopped or is replaced. The silent device can be checked to exact times, while the mixer tests
 * have to sleep or poll with a time limit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/AudioDevice.h"

namespace wl {
namespace {

using Json = nlohmann::ordered_json;

// Builds a recipe with one layer, so the clip's duration is that layer's `seconds`.
SoundRecipe Beep(double seconds) {
    return ParseSoundRecipe(
        Json{{"kind", "clip"}, {"layers", Json::array({{{"freq", 660}, {"duration", seconds}}})}},
        "beep.json");
}

TEST(NullAudioDevice, VoicesPlayForTheClipDurationOnItsClock) {
    NullAudioDevice dev;
    ClipId beep = dev.Load("beep", Beep(0.5));
    EXPECT_EQ(dev.Find("beep"), beep);
    EXPECT_FALSE(dev.Find("boop").IsValid());
    EXPECT_DOUBLE_EQ(dev.ClipDuration(beep), 0.5);

    VoiceId v = dev.CreateVoice();
    EXPECT_FALSE(dev.IsPlaying(v));
    dev.Play(v, beep, false);
    EXPECT_TRUE(dev.IsPlaying(v));
    dev.Advance(0.3);
    EXPECT_TRUE(dev.IsPlaying(v));

    dev.SetPaused(true);  // the clock stands still under the pause; the voice still counts
    dev.Advance(10.0);
    EXPECT_TRUE(dev.IsPlaying(v));
    dev.SetPaused(false);

    dev.Play(v, beep, false);  // a restart starts the clip over
    // The voice had already played 0.3 s. Without the restart, another 0.3 would pass the 0.5 s
    // end and it would be silent here.
    dev.Advance(0.3);
    EXPECT_TRUE(dev.IsPlaying(v));
    dev.Advance(0.2);
    // A clip is over at exactly its duration: 0.3 and 0.2 make 0.5.
    EXPECT_FALSE(dev.IsPlaying(v));
    EXPECT_EQ(dev.PlayCount(beep), 2);

    VoiceId looping = dev.CreateVoice();
    EXPECT_NE(looping, v);
    dev.Play(looping, beep, true);
    dev.Advance(7.3);
    EXPECT_TRUE(dev.IsPlaying(looping));
    dev.Stop(looping);
    EXPECT_FALSE(dev.IsPlaying(looping));
}

TEST(NullAudioDevice, ReloadingAClipStopsItsVoicesAndBadIdsDoNothing) {
    NullAudioDevice dev;
    ClipId a = dev.Load("a", Beep(1.0));
    VoiceId v = dev.CreateVoice();
    dev.Play(v, a, true);
    // Loading under a name already in use keeps the id and replaces the sound, so ids held
    // elsewhere stay valid and now play the new clip. Even a looping voice is stopped by it.
    EXPECT_EQ(dev.Load("a", Beep(2.0)), a);
    EXPECT_FALSE(dev.IsPlaying(v));
    EXPECT_DOUBLE_EQ(dev.ClipDuration(a), 2.0);

    dev.Play(v, ClipId{}, false);
    dev.Play(VoiceId{42}, a, false);
    EXPECT_FALSE(dev.IsPlaying(v));
    EXPECT_FALSE(dev.IsPlaying(VoiceId{42}));
    // Only the first Play counts: the calls with an empty clip id or an uncreated voice add
    // nothing, and the reload did not reset the count.
    EXPECT_EQ(dev.PlayCount(a), 1);

    dev.DestroyVoice(v);
    dev.Play(v, a, false);
    EXPECT_FALSE(dev.IsPlaying(v));
    // A destroyed voice's id can come back, so an old copy of it would then name the new voice.
    EXPECT_EQ(dev.CreateVoice(), v);  // the slot is reused
}

// The mixer runs on SDL's silent driver here, in real time, so these waits are real.
class MixerAudioDevice : public ::testing::Test {
protected:
    // The variable belongs to the whole process and has to be set before a device is opened, since
    // that is when SDL picks its driver.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // Polls every 5 ms and returns false once `seconds` have passed with the voice still playing.
    // A looping or paused voice therefore runs into the limit.
    static bool WaitUntilSilent(AudioDevice& dev, VoiceId v, double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (dev.IsPlaying(v)) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

TEST_F(MixerAudioDevice, PlaysStopsLoopsAndPausesOnTheDummyDriver) {
    auto dev = OpenMixerAudioDevice();
    ASSERT_TRUE(dev);
    EXPECT_EQ(dev->BackendName(), "sdl:dummy");
    // Only one mixer device may be open at a time; a second attempt returns null and leaves the
    // first working.
    EXPECT_FALSE(OpenMixerAudioDevice()) << "a second mixer device opened";

    ClipId beep = dev->Load("beep", Beep(0.1));
    EXPECT_DOUBLE_EQ(dev->ClipDuration(beep), 0.1);
    VoiceId v = dev->CreateVoice();
    dev->Play(v, beep, false);
    EXPECT_TRUE(dev->IsPlaying(v));
    EXPECT_TRUE(WaitUntilSilent(*dev, v, 3.0)) << "a 0.1 s clip never ended";

    VoiceId loop = dev->CreateVoice();
    dev->Play(loop, beep, true);
    // Three times the clip's 0.1 s, so a voice that did not loop would have ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(dev->IsPlaying(loop));

    dev->SetPaused(true);
    dev->Play(v, beep, false);  // starts held by the pause
    // Again three clip lengths: a voice that ran on under the pause would be finished by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(dev->IsPlaying(v));
    EXPECT_TRUE(dev->IsPaused());
    dev->SetPaused(false);
    EXPECT_TRUE(WaitUntilSilent(*dev, v, 3.0));

    // Muting and volume affect what is heard, not whether a voice counts as playing.
    dev->SetMuted(true);
    dev->SetVolume(loop, 0.5f);
    EXPECT_TRUE(dev->IsMuted());
    EXPECT_TRUE(dev->IsPlaying(loop));
    dev->Stop(loop);
    EXPECT_FALSE(dev->IsPlaying(loop));

    // Many voices: channels grow as sources are created.
    std::vector<VoiceId> many;
    for (int i = 0; i < 70; ++i) many.push_back(dev->CreateVoice());
    // The last voice created is the one most likely to lack a channel if they did not grow.
    dev->Play(many.back(), beep, false);
    EXPECT_TRUE(dev->IsPlaying(many.back()));
    dev->DestroyVoice(many.back());
    EXPECT_FALSE(dev->IsPlaying(many.back()));

    // The device is closed with most voices still undestroyed, and the mixer must be free again at
    // once.
    dev.reset();
    EXPECT_TRUE(OpenMixerAudioDevice()) << "closing did not free the mixer";
}

TEST_F(MixerAudioDevice, FallsBackToTheSilentDriverWhenTheOutputFails) {
    // Replaces the dummy driver chosen in SetUp with a name SDL does not know, so the first
    // attempt to open fails. OpenAudioDevice must still return a device on which voices run and
    // end.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto dev = OpenAudioDevice();
    ASSERT_TRUE(dev);
    EXPECT_EQ(dev->BackendName(), "sdl:dummy");
    VoiceId v = dev->CreateVoice();
    dev->Play(v, dev->Load("beep", Beep(0.05)), false);
    EXPECT_TRUE(WaitUntilSilent(*dev, v, 3.0));
}

}  // namespace
}  // namespace wl
