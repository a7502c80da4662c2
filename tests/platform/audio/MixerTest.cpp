#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/Mixer.h"

using namespace eng;

namespace {

constexpr int kRate = 1000;  // a slow device keeps frame numbers readable

// Mono clip whose every frame is different and non-zero: frame i holds (i + 1) / 10000.
ClipRef Ramp(int frames, int rate = kRate, const char* name = "ramp") {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[size_t(i)] = float(i + 1) / 10000.0f;
    return MakeClip(std::move(s), 1, rate, name);
}
float RampAt(int frame) {
    return float(frame + 1) / 10000.0f;
}

ClipRef Constant(float value, int frames = 2000, int channels = 1) {
    return MakeClip(std::vector<float>(size_t(frames) * channels, value), channels, kRate, "c");
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.service<AudioDevice>().sampleRate = kRate;
        mixer = &engine.service<Mixer>();
    }
    AudioPlayer& NewPlayer(ClipRef clip) {
        auto& p = engine.CreateObject("Player").add<AudioPlayer>();
        p.SetClip(std::move(clip));
        return p;
    }
    std::vector<float> Render(int frames) {
        std::vector<float> out(size_t(frames) * 2, -99.0f);
        mixer->Render(out.data(), frames);
        return out;
    }
    // Left channel of frame i.
    static float L(const std::vector<float>& out, int i) { return out[size_t(2 * i)]; }

    Engine engine;
    Mixer* mixer = nullptr;
};

TEST_F(MixerTest, BackwardsPlaysTheSourceReversedFromThePosition) {
    auto& p = NewPlayer(Ramp(2000));
    p.SetTime(1.0);
    p.SetPitch(-1);
    p.Play();
    auto out = Render(1100);
    for (int i = 0; i < 1000; ++i) ASSERT_FLOAT_EQ(L(out, i), RampAt(999 - i)) << i;
    for (int i = 1000; i < 1100; ++i) ASSERT_EQ(L(out, i), 0.0f) << i;
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_DOUBLE_EQ(p.time(), 0.0);

    // Looping, the start wraps round to the end.
    p.SetLoop(true);
    p.SetTime(0.01);
    p.Play();
    out = Render(20);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(L(out, i), RampAt(9 - i));
    for (int i = 10; i < 20; ++i) EXPECT_FLOAT_EQ(L(out, i), RampAt(1999 - (i - 10)));
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_NEAR(p.time(), 1.99, 1e-9);
}

TEST_F(MixerTest, BackwardsFromTheStartBeginsAtTheEnd) {
    auto& p = NewPlayer(Ramp(500));
    p.SetPitch(-1);
    p.Play();
    EXPECT_DOUBLE_EQ(p.time(), 0.5);
    auto out = Render(3);
    EXPECT_FLOAT_EQ(L(out, 0), RampAt(499));
    EXPECT_FLOAT_EQ(L(out, 2), RampAt(497));
}

TEST_F(MixerTest, PositionSetWhilePlayingJumps) {
    auto& p = NewPlayer(Ramp(2000));
    p.Play();
    auto out = Render(100);
    EXPECT_FLOAT_EQ(L(out, 99), RampAt(99));
    EXPECT_NEAR(p.time(), 0.1, 1e-9);
    p.SetTime(1.5);
    EXPECT_DOUBLE_EQ(p.time(), 1.5);  // read before the mixer has heard it
    out = Render(10);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(L(out, i), RampAt(1500 + i));
    EXPECT_NEAR(p.time(), 1.51, 1e-9);
    EXPECT_TRUE(p.IsPlaying());
}

TEST_F(MixerTest, ForwardEndStopsOrWraps) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loop" : "once");
        auto& p = NewPlayer(Ramp(2000));
        p.SetLoop(loop);
        p.SetTime(1.99);
        p.Play();
        auto out = Render(20);
        for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(L(out, i), RampAt(1990 + i));
        for (int i = 10; i < 20; ++i) EXPECT_FLOAT_EQ(L(out, i), loop ? RampAt(i - 10) : 0.0f);
        EXPECT_EQ(p.IsPlaying(), loop);
        EXPECT_NEAR(p.time(), loop ? 0.01 : 0.0, 1e-9);
        p.Stop();
    }
}

TEST_F(MixerTest, StopPauseUnPause) {
    auto& p = NewPlayer(Ramp(2000));
    p.Play();
    Render(300);
    p.Pause();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(p.IsPaused());
    auto out = Render(50);
    EXPECT_EQ(L(out, 0), 0.0f);
    EXPECT_NEAR(p.time(), 0.3, 1e-9);

    p.UnPause();
    out = Render(10);
    EXPECT_FLOAT_EQ(L(out, 0), RampAt(300));
    EXPECT_TRUE(p.IsPlaying());

    p.Stop();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_FALSE(p.IsPaused());
    EXPECT_DOUBLE_EQ(p.time(), 0.0);
    out = Render(10);
    EXPECT_EQ(L(out, 0), 0.0f);
    p.UnPause();  // only a paused player resumes
    EXPECT_FALSE(p.IsPlaying());

    p.Play();  // after Stop: from the start
    out = Render(10);
    EXPECT_FLOAT_EQ(L(out, 0), RampAt(0));

    // A new clip (even the same one) stops the player and returns to the start.
    p.SetClip(p.clip());
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_DOUBLE_EQ(p.time(), 0.0);
}

TEST_F(MixerTest, HeadlessPositionsFollowTheGameClock) {
    struct Case {
        const char* label;
        float pitch;
        bool loop;
        double start;
        int frames;  // of 1/50 s
        double time;
        bool playing;
    } cases[] = {
        {"forward", 1, false, 0, 25, 0.5, true},
        {"double speed", 2, false, 0, 25, 1.0, true},
        {"backwards", -1, false, 1.5, 25, 1.0, true},
        {"runs out", 1, false, 1.5, 30, 0.0, false},
        {"backwards runs out", -1, false, 0.2, 25, 0.0, false},
        {"loops", 1, true, 1.5, 30, 0.1, true},
        {"loops backwards", -1, true, 0.2, 25, 1.7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto& p = NewPlayer(Ramp(2000));  // 2 s
        p.SetPitch(c.pitch);
        p.SetLoop(c.loop);
        p.SetTime(c.start);
        p.Play();
        engine.Frame(0.02f);  // the frame that hears the play
        for (int i = 0; i < c.frames; ++i) engine.Frame(0.02f);
        EXPECT_NEAR(p.time(), c.time + (c.playing ? c.pitch * 0.02 : 0), 1e-4);
        EXPECT_EQ(p.IsPlaying(), c.playing);
        engine.Destroy(p.object());
        engine.Frame(0.0f);
    }
}

TEST_F(MixerTest, PausedDeviceIsSilentAndHoldsPositions) {
    auto& p = NewPlayer(Ramp(2000));
    p.Play();
    engine.Frame(0.1f);
    double before = p.time();
    engine.service<AudioDevice>().paused = true;
    for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
    auto out = Render(10);
    EXPECT_EQ(L(out, 0), 0.0f);
    EXPECT_DOUBLE_EQ(p.time(), before);
    EXPECT_TRUE(p.IsPlaying());
    engine.service<AudioDevice>().paused = false;
    engine.Frame(0.1f);
    EXPECT_NEAR(p.time(), before + 0.1, 1e-4);
}

TEST_F(MixerTest, VoicesMixWithTheirVolumes) {
    auto& a = NewPlayer(Constant(0.2f));
    auto& b = NewPlayer(MakeClip({0.3f, -0.1f, 0.3f, -0.1f}, 2, kRate, "stereo"));
    a.SetVolume(0.5f);
    b.SetLoop(true);
    a.Play();
    b.Play();
    auto out = Render(4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(out[size_t(2 * i)], 0.1f + 0.3f);
        EXPECT_FLOAT_EQ(out[size_t(2 * i + 1)], 0.1f - 0.1f);
    }
}

TEST_F(MixerTest, ResamplesToTheDeviceRate) {
    auto& p = NewPlayer(Ramp(1000, kRate / 2));  // 2 s at half the device rate
    p.Play();
    auto out = Render(1000);
    EXPECT_FLOAT_EQ(L(out, 0), RampAt(0));
    EXPECT_FLOAT_EQ(L(out, 1), (RampAt(0) + RampAt(1)) / 2);
    EXPECT_FLOAT_EQ(L(out, 10), RampAt(5));
    EXPECT_NEAR(p.time(), 1.0, 1e-9);
}

TEST_F(MixerTest, OnlyTheLastClipOfAFrameIsHeard) {
    auto& p = NewPlayer(Constant(0.2f));
    p.Play();
    p.SetClip(Constant(0.4f));
    p.Play();
    auto out = Render(5);
    EXPECT_FLOAT_EQ(L(out, 0), 0.4f);
}

TEST_F(MixerTest, ManyLoudVoicesAreLimitedNotClipped) {
    for (int i = 0; i < 16; ++i) {
        auto& p = NewPlayer(Constant(i % 2 ? 0.9f : 0.8f));
        p.Play();
    }
    auto out = Render(500);
    for (float s : out) ASSERT_LE(std::fabs(s), Mixer::kLimitCeiling + 1e-6f);
    EXPECT_GT(L(out, 499), 0.5f);  // turned down, not muted
}

TEST_F(MixerTest, ReplacedClipLivesUntilTheMixerHasLetGo) {
    ClipRef first = Ramp(2000);
    std::weak_ptr<const AudioClip> watch = first;
    auto& p = NewPlayer(std::move(first));
    p.Play();
    Render(10);
    p.SetClip(Ramp(100));
    EXPECT_FALSE(watch.expired());  // the mixer may still be reading it
    Render(10);
    EXPECT_TRUE(watch.expired());

    ClipRef last = p.clip();
    std::weak_ptr<const AudioClip> watchLast = last;
    last.reset();
    p.Play();
    engine.Destroy(p.object());
    engine.Frame(0.02f);  // destroyed at the end of this frame...
    engine.Frame(0.02f);  // ...and let go by the mixer in the next
    EXPECT_TRUE(watchLast.expired());
    EXPECT_EQ(mixer->voicesInUse(), 0);
}

// With a device thread, the game thread's changes reach the mix and positions come back.
TEST(MixerRealtime, DeviceThreadPlaysWhatTheGameAsks) {
    Engine engine;
    auto& device = engine.service<AudioDevice>();
    device.realtime = true;
    device.sampleRate = 44100;
    auto& mixer = engine.service<Mixer>();
    ASSERT_TRUE(device.render);

    std::atomic<bool> run{true};
    std::atomic<float> loudest{0};
    std::thread audio([&] {
        std::vector<float> block(512);
        while (run) {
            device.render(block.data(), 256);
            for (float s : block) loudest = std::max(loudest.load(), std::fabs(s));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    auto waitFor = [](auto pred) {
        for (int i = 0; i < 5000 && !pred(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return pred();
    };

    auto& p = engine.CreateObject("P").add<AudioPlayer>();
    p.SetClip(MakeClip(std::vector<float>(44100 * 4, 0.25f), 1, 44100, "tone"));
    p.SetTime(2.0);
    p.SetPitch(-1);
    p.Play();
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_TRUE(waitFor([&] { return p.time() < 1.99; }));
    EXPECT_TRUE(waitFor([&] { return loudest.load() > 0.2f; }));
    p.SetTime(3.5);
    EXPECT_TRUE(waitFor([&] { return p.time() < 3.49 && p.time() > 1.0; }));
    p.Stop();
    EXPECT_TRUE(waitFor([&] { return !p.IsPlaying() && p.time() == 0.0; }));
    engine.Frame(0.02f);
    EXPECT_EQ(mixer.voicesInUse(), 1);

    run = false;
    audio.join();
}

}  // namespace
