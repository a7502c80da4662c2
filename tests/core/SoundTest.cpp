/*
 * Plays effects through a SoundManager on a real Engine and checks the mixer's output against the
 * clips themselves. SetUp builds the sound object, keeps it across scenes and calls CallInit
 * before the tests use it; the last test builds a bare object without a player instead. Playback
 * moves only when a test renders from the Mixer or runs engine frames, so results do not depend on
 * real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/MyContanst.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/Mixer.h"
#include "platform/scene/Engine.h"

using namespace eng;

namespace {

// How much of `clip`'s opening is in the left channel of `mix` (normalised correlation).
double Likeness(const std::vector<float>& mix, const AudioClip& clip) {
    double xy = 0, xx = 0, yy = 0;
    // The mix is interleaved stereo, so 4096 floats are 2048 frames; a shorter clip limits the
    // comparison to its own length.
    const size_t n = std::min(mix.size() / 2, size_t(clip.frames()));
    for (size_t i = 0; i < n; ++i) {
        const double x = mix[2 * i], y = clip.data()[i * size_t(clip.channels())];
        xy += x * y;
        xx += x * x;
        yy += y * y;
    }
    // Dividing by both energies makes the result independent of volume, and a silent side gives 0
    // instead of a division by zero.
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Object& o = SoundManager::MakeSoundObject(engine);
        engine.KeepAcrossScenes(o);
        sound = o.get<SoundManager>();
        sound->CallInit();
    }
    Engine engine;
    SoundManager* sound = nullptr;
};

TEST_F(SoundTest, OneSharedPlayerAndSevenDistinctEffects) {
    EXPECT_EQ(sound->object().name(), MyContanst::_GLBNameForSoundManager);
    EXPECT_EQ(SoundManager::Instance(), sound);
    ASSERT_NE(sound->mPLAYER, nullptr);
    const ClipRef clips[] = {sound->_Completion, sound->_Correct, sound->_Error,   sound->_Tap,
                             sound->_Wrong1,     sound->_Wrong2,  sound->_Applause};
    std::set<const AudioClip*> distinct;
    for (const auto& c : clips) {
        ASSERT_NE(c, nullptr);
        distinct.insert(c.get());
        EXPECT_GT(c->length(), 0.05);
        EXPECT_LT(c->length(), 3.0);
        float peak = 0;
        for (float v : c->samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f) << c->name();
        EXPECT_LE(peak, 1.0f) << c->name();
    }
    EXPECT_EQ(distinct.size(), 7u);
    // Each effect differs from every other one from its first samples on.
    for (const auto& a : clips) {
        for (const auto& b : clips) {
            if (a != b) {
                EXPECT_LT(std::fabs(Likeness(a->samples(), *b)), 0.5) << a->name();
            }
        }
    }
}

TEST_F(SoundTest, ANewEffectCutsOffTheOneStillPlaying) {
    sound->PlaySoundCorrect();
    sound->PlaySoundTap();  // same frame: only the tap is heard
    std::vector<float> mix(2 * 2048);
    engine.service<Mixer>().Render(mix.data(), 2048);
    EXPECT_GT(Likeness(mix, *sound->_Tap), 0.9);
    EXPECT_LT(std::fabs(Likeness(mix, *sound->_Correct)), 0.3);
    EXPECT_EQ(sound->mPLAYER->clip(), sound->_Tap);
    // Both effects share one player, so the cut-off one must not keep a voice.
    EXPECT_EQ(engine.service<Mixer>().voicesInUse(), 1);
}

TEST_F(SoundTest, PlayingAgainRestartsFromTheBeginning) {
    sound->PlaySoundApplause();
    for (int i = 0; i < 4; ++i) engine.Frame(0.25f);
    // Four frames of 0.25 s make 1 s of playback.
    EXPECT_NEAR(sound->mPLAYER->time(), 1.0, 0.05);
    sound->PlaySoundApplause();
    engine.Frame(0.25f);
    // Had the second call let the clip run on, the time would be near 1.25 instead.
    EXPECT_NEAR(sound->mPLAYER->time(), 0.25, 0.05);
    EXPECT_TRUE(sound->mPLAYER->IsPlaying());
}

TEST(SoundWithoutPlayer, StaysSilent) {
    Engine engine;
    auto& s = engine.CreateObject("Bare").add<SoundManager>();
    s.UseBuiltInClips();
    s.CallInit();  // no player on the object
    s.PlaySoundError();
    EXPECT_EQ(s.mPLAYER, nullptr);
}

}  // namespace
