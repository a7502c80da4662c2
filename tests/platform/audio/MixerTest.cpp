#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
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

// Frames of a fade at the test device's rate.
const int kFade = int(std::lround(Mixer::kFadeSeconds * kRate));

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
    // Frames [from, to) hold want(i - from), faded in from `from`: the fade rises over its
    // first frames from the very sample asked for, and the rest is exact.
    template <class F>
    static void ExpectFadeIn(const std::vector<float>& out, int from, int to, F want) {
        for (int i = from; i < to; ++i) {
            const int k = i - from;
            const float w = want(k);
            if (k < kFade) {
                ASSERT_NEAR(L(out, i), w * float(k + 1) / float(kFade), 1e-7f) << i;
            } else {
                ASSERT_FLOAT_EQ(L(out, i), w) << i;
            }
        }
    }

    Engine engine;
    Mixer* mixer = nullptr;
};

TEST_F(MixerTest, BackwardsPlaysTheSourceReversedFromThePosition) {
    auto& p = NewPlayer(Ramp(2000));
    p.SetTime(1.0);
    p.SetPitch(-1);
    p.Play();
    auto out = Render(1100);
    ExpectFadeIn(out, 0, 1000, [](int i) { return RampAt(999 - i); });
    for (int i = 1000; i < 1100; ++i) ASSERT_EQ(L(out, i), 0.0f) << i;
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_DOUBLE_EQ(p.time(), 0.0);

    // Looping, the start wraps round to the end.
    p.SetLoop(true);
    p.SetTime(0.02);
    p.Play();
    out = Render(40);
    ExpectFadeIn(out, 0, 40,
                 [](int i) { return i < 20 ? RampAt(19 - i) : RampAt(1999 - (i - 20)); });
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_NEAR(p.time(), 1.98, 1e-9);
}

TEST_F(MixerTest, BackwardsFromTheStartBeginsAtTheEnd) {
    auto& p = NewPlayer(Ramp(500));
    p.SetPitch(-1);
    p.Play();
    EXPECT_DOUBLE_EQ(p.time(), 0.5);
    auto out = Render(kFade + 3);
    ExpectFadeIn(out, 0, kFade + 3, [](int i) { return RampAt(499 - i); });
}

TEST_F(MixerTest, PositionSetWhilePlayingJumps) {
    auto& p = NewPlayer(Ramp(2000));
    p.Play();
    auto out = Render(100);
    EXPECT_FLOAT_EQ(L(out, 99), RampAt(99));
    EXPECT_NEAR(p.time(), 0.1, 1e-9);
    p.SetTime(1.5);
    EXPECT_DOUBLE_EQ(p.time(), 1.5);  // read before the mixer has heard it
    out = Render(kFade + 10);
    // The old place fades out beside the new one fading in.
    for (int k = 0; k < kFade; ++k) {
        const float in = float(k + 1) / float(kFade), gone = float(kFade - 1 - k) / float(kFade);
        ASSERT_NEAR(L(out, k), RampAt(1500 + k) * in + RampAt(100 + k) * gone, 1e-7f) << k;
    }
    for (int i = kFade; i < kFade + 10; ++i) EXPECT_FLOAT_EQ(L(out, i), RampAt(1500 + i));
    EXPECT_NEAR(p.time(), 1.5 + (kFade + 10) / double(kRate), 1e-9);
    EXPECT_TRUE(p.IsPlaying());
}

TEST_F(MixerTest, ForwardEndStopsOrWraps) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loop" : "once");
        auto& p = NewPlayer(Ramp(2000));
        p.SetLoop(loop);
        p.SetTime(1.98);
        p.Play();
        auto out = Render(40);
        ExpectFadeIn(out, 0, 20, [](int i) { return RampAt(1980 + i); });
        for (int i = 20; i < 40; ++i) EXPECT_FLOAT_EQ(L(out, i), loop ? RampAt(i - 20) : 0.0f);
        EXPECT_EQ(p.IsPlaying(), loop);
        EXPECT_NEAR(p.time(), loop ? 0.02 : 0.0, 1e-9);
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
    // The sound fades out past the pause; the position stays where it paused.
    for (int k = 0; k < kFade; ++k)
        ASSERT_NEAR(L(out, k), RampAt(300 + k) * float(kFade - 1 - k) / float(kFade), 1e-7f);
    for (int i = kFade; i < 50; ++i) ASSERT_EQ(L(out, i), 0.0f) << i;
    EXPECT_NEAR(p.time(), 0.3, 1e-9);

    p.UnPause();
    out = Render(kFade + 10);
    ExpectFadeIn(out, 0, kFade + 10, [](int i) { return RampAt(300 + i); });
    EXPECT_TRUE(p.IsPlaying());

    p.Stop();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_FALSE(p.IsPaused());
    EXPECT_DOUBLE_EQ(p.time(), 0.0);
    out = Render(kFade + 10);
    EXPECT_EQ(L(out, kFade), 0.0f);
    p.UnPause();  // only a paused player resumes
    EXPECT_FALSE(p.IsPlaying());

    p.Play();  // after Stop: from the start
    out = Render(kFade + 10);
    ExpectFadeIn(out, 0, kFade + 10, [](int i) { return RampAt(i); });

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
    auto out = Render(kFade + 4);
    for (int i = kFade; i < kFade + 4; ++i) {
        EXPECT_FLOAT_EQ(out[size_t(2 * i)], 0.1f + 0.3f);
        EXPECT_FLOAT_EQ(out[size_t(2 * i + 1)], 0.1f - 0.1f);
    }
}

TEST_F(MixerTest, ResamplesToTheDeviceRate) {
    auto& p = NewPlayer(Ramp(1000, kRate / 2));  // 2 s at half the device rate
    p.Play();
    auto out = Render(1000);
    ExpectFadeIn(out, 0, 40, [](int i) {
        return i % 2 ? (RampAt(i / 2) + RampAt(i / 2 + 1)) / 2 : RampAt(i / 2);
    });
    EXPECT_NEAR(p.time(), 1.0, 1e-9);
}

TEST_F(MixerTest, OnlyTheLastClipOfAFrameIsHeard) {
    auto& p = NewPlayer(Constant(0.2f));
    p.Play();
    p.SetClip(Constant(0.4f));
    p.Play();
    auto out = Render(kFade + 5);
    ExpectFadeIn(out, 0, kFade + 5, [](int) { return 0.4f; });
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

// ---- what a player hears at 44.1 kHz ----

constexpr int kCd = 44100;

// One second of a full-scale 100 Hz sine, mono; `phase` in turns. Its own largest step
// between neighbouring samples is 2 pi 100 / 44100 = 0.0142.
ClipRef Sine(double phase = 0) {
    std::vector<float> s(kCd);
    for (int i = 0; i < kCd; ++i)
        s[size_t(i)] = float(std::sin(2 * M_PI * (100.0 * i / kCd + phase)));
    return MakeClip(std::move(s), 1, kCd, "sine");
}

// A listener on the left channel: keeps every rendered sample in order.
class Listening : public ::testing::Test {
protected:
    void SetUp() override {
        engine.service<AudioDevice>().sampleRate = kCd;
        mixer = &engine.service<Mixer>();
    }
    AudioPlayer& NewPlayer(ClipRef clip) {
        auto& p = engine.CreateObject("Song").add<AudioPlayer>();
        p.SetClip(std::move(clip));
        p.SetLoop(true);
        engine.Frame(0);  // made
        return p;
    }
    void Listen(int frames) {
        std::vector<float> out(size_t(frames) * 2);
        mixer->Render(out.data(), frames);
        for (int i = 0; i < frames; ++i) heard.push_back(out[size_t(2 * i)]);
    }
    // Largest step between neighbouring samples heard from `from` on.
    float LargestStep(size_t from = 1) const {
        float m = 0;
        for (size_t i = std::max<size_t>(from, 1); i < heard.size(); ++i)
            m = std::max(m, std::fabs(heard[i] - heard[i - 1]));
        return m;
    }
    float Loudest(size_t from, size_t to) const {
        float m = 0;
        for (size_t i = from; i < std::min(to, heard.size()); ++i)
            m = std::max(m, std::fabs(heard[i]));
        return m;
    }

    Engine engine;
    Mixer* mixer = nullptr;
    std::vector<float> heard;
};

TEST_F(Listening, NoStepIsHeardWhereASoundStartsOrStops) {
    struct Case {
        const char* label;
        bool playingBefore;
        std::function<void(AudioPlayer&, Engine&)> act;
        bool soundsAfter;
    };
    const Case cases[] = {
        {"play", false, [](AudioPlayer& p, Engine&) { p.Play(); }, true},
        {"stop", true, [](AudioPlayer& p, Engine&) { p.Stop(); }, false},
        {"pause", true, [](AudioPlayer& p, Engine&) { p.Pause(); }, false},
        {"unpause", true,
         [](AudioPlayer& p, Engine&) {
             p.Pause();
             p.UnPause();
         },
         true},
        // Half a period on: the new place has the opposite sign of the old.
        {"seek", true, [](AudioPlayer& p, Engine&) { p.SetTime(p.time() + 0.505); }, true},
        {"clip change", true,
         [](AudioPlayer& p, Engine&) {
             p.SetClip(Sine(0.5));
             p.SetTime(0.25);
             p.Play();
         },
         true},
        {"backwards", true, [](AudioPlayer& p, Engine&) { p.SetPitch(-1); }, true},
        {"hidden", true, [](AudioPlayer& p, Engine&) { p.object().SetActive(false); }, false},
        {"destroyed", true,
         [](AudioPlayer& p, Engine& e) {
             e.Destroy(p.object());
             e.Frame(0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        heard.clear();
        AudioPlayer& p = NewPlayer(Sine());
        if (c.playingBefore) p.Play();
        Listen(2048);
        c.act(p, engine);
        const size_t edge = heard.size();
        Listen(4096);
        EXPECT_LT(LargestStep(), 0.02f);
        // The sine is heard at full scale where it plays, so the step means something.
        const float after = Loudest(edge + 1024, heard.size());
        if (c.soundsAfter) {
            EXPECT_GT(after, 0.9f);
        } else {
            EXPECT_EQ(after, 0.0f);
        }
        if (c.playingBefore) {  // the limiter keeps it at 0.95: 0.0135
            EXPECT_GT(LargestStep(1024), 0.013f);
        }
        if (Object* o = engine.FindIncludingInactive("Song")) engine.Destroy(*o);
        engine.Frame(0);
        Listen(1024);  // the last tail goes
    }
}

// A fragment of half a second from a whole second: from the first sample on it is that
// second's sound, only its first few milliseconds rising; after the stop it is gone within a
// fade.
TEST_F(Listening, AFragmentStartsOnItsSecondAndEndsWithinAFade) {
    std::vector<float> ramp(size_t(4 * kCd));
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.9f * float(std::sin(0.01 * double(i)));
    ClipRef clip = MakeClip(ramp, 1, kCd, "song");
    AudioPlayer& p = NewPlayer(clip);
    p.SetLoop(false);
    const int fade = int(std::lround(Mixer::kFadeSeconds * kCd));
    Listen(1000);
    p.SetTime(3.0);
    p.Play();
    Listen(kCd / 2);
    p.Stop();
    Listen(2000);
    const size_t start = 1000, at = size_t(3 * kCd);
    EXPECT_NE(heard[start], 0.0f);
    for (int k = 0; k < kCd / 2; ++k) {
        const float want = ramp[at + size_t(k)], got = heard[start + size_t(k)];
        if (k < fade) {
            ASSERT_LE(std::fabs(got), std::fabs(want) + 1e-6f) << k;
        } else {
            ASSERT_FLOAT_EQ(got, want) << k;
        }
    }
    const size_t end = start + kCd / 2;
    EXPECT_GT(Loudest(end, end + 10), 0.0f);
    EXPECT_EQ(Loudest(end + size_t(fade), heard.size()), 0.0f);
}

// Focus and visibility are separate reasons: the sound comes back only when both are over,
// in whichever order they go.
TEST_F(Listening, AFocusLossAndAHiddenObjectResumeOnlyWhenBothAreOver) {
    auto& device = engine.service<AudioDevice>();
    for (bool focusFirst : {true, false}) {
        SCOPED_TRACE(focusFirst ? "focus back first" : "shown first");
        AudioPlayer& p = NewPlayer(Sine());
        p.Play();
        engine.Frame(0.02f);
        device.paused = true;
        engine.Frame(0.02f);
        p.object().SetActive(false);
        engine.Frame(0.02f);
        const double held = p.time();
        auto silent = [&] {
            heard.clear();
            Listen(2048);
            return Loudest(512, heard.size()) == 0.0f;
        };
        EXPECT_TRUE(silent());
        if (focusFirst) {
            device.paused = false;
        } else {
            p.object().SetActive(true);
        }
        engine.Frame(0.02f);
        EXPECT_TRUE(silent());
        EXPECT_FALSE(p.IsSounding());
        EXPECT_TRUE(p.IsPlaying());  // it goes on by itself
        EXPECT_DOUBLE_EQ(p.time(), held);
        if (focusFirst) {
            p.object().SetActive(true);
        } else {
            device.paused = false;
        }
        engine.Frame(0.02f);
        EXPECT_TRUE(p.IsSounding());
        EXPECT_FALSE(silent());
        EXPECT_LT(LargestStep(), 0.02f);
        engine.Destroy(p.object());
        engine.Frame(0);
    }

    // Hidden while paused by the game, or stopped: showing it again plays nothing.
    AudioPlayer& q = NewPlayer(Sine());
    q.Play();
    q.Pause();
    q.object().SetActive(false);
    q.object().SetActive(true);
    EXPECT_TRUE(q.IsPaused());
    EXPECT_FALSE(q.IsSounding());
    q.Stop();
    q.object().SetActive(false);
    q.object().SetActive(true);
    EXPECT_FALSE(q.IsPlaying());
    // Told to play while hidden, it waits to be shown.
    q.object().SetActive(false);
    q.Play();
    EXPECT_FALSE(q.IsSounding());
    q.object().SetActive(true);
    EXPECT_TRUE(q.IsSounding());
    // Played and hidden in the frame it was added, before anyone could tell it: it knows once
    // it is made.
    auto& r = engine.CreateObject("Late").add<AudioPlayer>();
    r.SetClip(Sine());
    r.Play();
    r.object().SetActive(false);
    engine.Frame(0);
    EXPECT_FALSE(r.IsSounding());
    r.object().SetActive(true);
    EXPECT_TRUE(r.IsSounding());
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
    // The audio thread is not ours to pace: a loaded machine may starve it for seconds.
    auto waitFor = [](auto pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!pred() && std::chrono::steady_clock::now() < end)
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
