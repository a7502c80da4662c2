/*
 * Tests songs in two stages, first as plans and then as sound. PlanSongs turns a group, a seed and
 * a count into specs, which are checked for repeatability, title shape and variety. Some of those
 * specs then go through RenderSong, and the samples are measured for length, loudness and likeness
 * to each other. One render is also encoded and decoded again. All renders use the rate and length
 * held in kPack, which is what lets a clip from BuildSongClip be compared byte for byte with one
 * encoded step by step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/pack/SongSynth.h"
#include "platform/audio/AudioClip.h"

using namespace contentpack;

namespace {

// Must stay above kRate and kSeconds, which read it as they are initialised in order of
// declaration.
const SongAudioSettings kPack;  // what the content packs use
const int kRate = kPack.sampleRate;
const float kSeconds = kPack.seconds;

// Gathers the musical choices of a song into one comparable value. Title and melody are left out,
// so two songs can match here and still differ in those.
std::tuple<float, LeadInstrument, SongFeel, int, SongMode> Key(const SongSpec& s) {
    return {s.bpm, s.lead, s.feel, s.tonic, s.mode};
}

// Likeness of two signals over their shared length, sample against sample with no time shift: 1
// for the same shape, -1 for an inverted one, near 0 for unrelated ones. For {1, 0} and {1, 1} it
// is 1 / sqrt(1 * 2), about 0.71. The tiny term makes silence give 0 instead of dividing zero by
// zero.
double Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    double ab = 0, aa = 0, bb = 0;
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) ab += a[i] * b[i], aa += a[i] * a[i], bb += b[i] * b[i];
    return ab / std::sqrt(aa * bb + 1e-12);
}

}  // namespace

TEST(SongPlan, SameSeedSamePlanOtherGroupOtherSongs) {
    auto a = PlanSongs(3, 77, 30);
    auto b = PlanSongs(3, 77, 30);
    auto c = PlanSongs(4, 77, 30);
    ASSERT_EQ(a.size(), 30u);
    EXPECT_EQ(SongLibText(a), SongLibText(b));
    EXPECT_NE(SongLibText(a), SongLibText(c));
    int samePlans = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(Key(a[i]), Key(b[i]));
        ASSERT_EQ(a[i].melody.size(), b[i].melody.size());
        samePlans += Key(a[i]) == Key(c[i]);
    }
    // Two groups may pick the same plan at one position by chance, so up to two matches in thirty
    // are allowed.
    EXPECT_LT(samePlans, 3);
    EXPECT_NE(SongLibText(PlanSongs(3, 78, 30)), SongLibText(a));
    // Asking for fewer songs gives the first ones unchanged.
    auto few = PlanSongs(3, 77, 5);
    for (size_t i = 0; i < few.size(); ++i) {
        EXPECT_EQ(few[i].title, a[i].title);
        EXPECT_EQ(Key(few[i]), Key(a[i]));
    }
}

TEST(SongPlan, TitlesFitTheSongList) {
    for (int group : {0, 11, 28}) {
        for (int count : {23, 40}) {
            auto songs = PlanSongs(group, 2024, count);
            ASSERT_EQ(int(songs.size()), count);
            std::set<std::string> titles;
            for (const auto& s : songs) {
                titles.insert(s.title);
                // PuzzleLine puts _MV_ between title and address, so an underscore in a title
                // could blur where the title ends.
                EXPECT_EQ(s.title.find('_'), std::string::npos) << s.title;
                // The song list gives each title one line, so a break inside a title would shift
                // every later song's number.
                EXPECT_EQ(s.title.find('\n'), std::string::npos) << s.title;
                EXPECT_LE(s.title.size(), 22u) << s.title;
                int words = 1 + int(std::count(s.title.begin(), s.title.end(), ' '));
                EXPECT_GE(words, 2) << s.title;
                EXPECT_LE(words, 3) << s.title;
            }
            EXPECT_EQ(int(titles.size()), count) << "group " << group;
            // Line i names song i.
            std::string lib = SongLibText(songs);
            // Equal counts mean that the last title ends with a newline too.
            EXPECT_EQ(std::count(lib.begin(), lib.end(), '\n'), count);
            EXPECT_EQ(lib.substr(0, songs[0].title.size() + 1), songs[0].title + "\n");
        }
    }
}

TEST(SongPlan, SongsOfAGroupDiffer) {
    auto songs = PlanSongs(7, 1, 23);
    std::set<float> tempos;
    std::set<int> keys;
    std::set<LeadInstrument> leads;
    std::set<SongFeel> feels;
    for (const auto& s : songs) {
        tempos.insert(s.bpm);
        // Folds octaves together, so tonics 48 and 60 count as one key.
        keys.insert(s.tonic % 12);
        leads.insert(s.lead);
        feels.insert(s.feel);
        EXPECT_GE(s.bpm, 72);
        EXPECT_LE(s.bpm, 168);
        ASSERT_FALSE(s.melody.empty());
        for (const SongNote& n : s.melody) {
            EXPECT_GE(n.pitch, 48) << s.title;  // MIDI notes a lead can sing
            EXPECT_LE(n.pitch, 96) << s.title;
            EXPECT_GT(n.length, 0) << s.title;
        }
    }
    EXPECT_GE(tempos.size(), 10u);
    EXPECT_GE(keys.size(), 8u);
    EXPECT_GE(leads.size(), 6u);
    EXPECT_GE(feels.size(), 4u);
}

TEST(SongRender, ClipsAreLongBoundedAudibleAndDecode) {
    auto songs = PlanSongs(5, 9, 23);
    std::vector<std::vector<float>> rendered;
    // Every lead instrument and feel appears among the first nine songs.
    for (size_t i = 0; i < 9; ++i) {
        const SongSpec& s = songs[i];
        auto pcm = RenderSong(s, kRate, kSeconds);
        ASSERT_GE(kSeconds, 12.0f);
        ASSERT_EQ(pcm.size(), size_t(kRate * kSeconds)) << s.title;
        double sq = 0;
        float peak = 0;
        // Counted apart from the peak because std::max(peak, NaN) keeps the old peak and would
        // hide a broken sample.
        size_t notFinite = 0;
        for (float x : pcm) {
            sq += x * x;
            peak = std::max(peak, std::fabs(x));
            notFinite += !std::isfinite(x);
        }
        EXPECT_EQ(notFinite, 0u) << s.title;
        // Ten times the log of the mean square equals twenty times the log of the RMS. An RMS of
        // 0.1 has a mean square of 0.01 and gives -20 dB, inside the window below.
        double rmsDb = 10 * std::log10(sq / pcm.size());
        EXPECT_LE(peak, 1.0f) << s.title;
        EXPECT_GT(rmsDb, -24) << s.title << ": " << DescribeSong(s);
        EXPECT_LT(rmsDb, -12) << s.title;
        // Sound in every second, not only at the start.
        for (int sec = 0; sec + 1 < int(kSeconds); ++sec) {
            // The peak starts again for each second, so one loud passage can't cover for a silent
            // one. The last second is not checked.
            float secPeak = 0;
            for (int k = sec * kRate; k < (sec + 1) * kRate; ++k)
                secPeak = std::max(secPeak, std::fabs(pcm[size_t(k)]));
            EXPECT_GT(secPeak, 0.05f) << s.title << " second " << sec;
        }
        rendered.push_back(std::move(pcm));
    }
    EXPECT_EQ(RenderSong(songs[0], kRate, kSeconds), rendered[0]);

    for (size_t i = 0; i < rendered.size(); ++i)
        for (size_t j = i + 1; j < rendered.size(); ++j)
            EXPECT_LT(std::fabs(Correlation(rendered[i], rendered[j])), 0.3)
                << songs[i].title << " / " << songs[j].title;

    auto ogg = BuildSongClip(songs[1]);
    ASSERT_GT(ogg.size(), 1000u);
    // Equal bytes need a repeatable encoder as well as a repeatable render, down to the serial
    // number in the Ogg stream.
    EXPECT_EQ(ogg, EncodeOggVorbis(rendered[1], 1, kRate, kPack.quality));
    auto clip = eng::DecodeClip(ogg.data(), ogg.size(), "m1");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), kRate);
    EXPECT_NEAR(clip->length(), kSeconds, 0.01);
}

// Refusal is an empty result. Three samples don't divide into stereo frames, no samples leave
// nothing to write, three channels are refused even though the samples would fill one frame, and a
// rate of 0 is refused too.
TEST(SongRender, EncoderRefusesWhatItCannotWrite) {
    std::vector<float> three(3, 0.1f);
    EXPECT_TRUE(EncodeOggVorbis(three, 2, kRate, 0.3).empty());
    EXPECT_TRUE(EncodeOggVorbis({}, 1, kRate, 0.3).empty());
    EXPECT_TRUE(EncodeOggVorbis(three, 3, kRate, 0.3).empty());
    EXPECT_TRUE(EncodeOggVorbis(three, 1, 0, 0.3).empty());
}
