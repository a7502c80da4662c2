/*
 * Builds sine tones in memory, turns them into encoded bytes or temporary files, reads them back
 * as clips and compares the result with the source. The comparison covers shape (rate, channels,
 * frames) and sound (RMS error), with tolerances chosen per format because lossy codecs change
 * both. The later tests feed in broken bytes and impossible shapes, where a null clip is the
 * expected answer. Tests share no state except the log's stderr switch, which a scope guard turns
 * off and on again.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Log.h"

using namespace eng;

namespace {

// Samples are interleaved: frame i of channel c sits at i * channels + c. Channel 0 carries 440 Hz
// and channel 1 carries 550 Hz, so swapped or merged channels show up as a large error.
std::vector<float> Sine(int frames, int channels, int rate) {
    std::vector<float> s(size_t(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[size_t(i) * channels + c] = 0.5f * std::sin(2 * M_PI * (440.0 + 110 * c) * i / rate);
    return s;
}

// Compares the common prefix, so a length mismatch goes unnoticed here and callers check frames()
// themselves. With an empty input the result is 0 / 0, a NaN, which fails both EXPECT_LT and
// EXPECT_GT.
double RmsError(const std::vector<float>& a, const std::vector<float>& b) {
    double sum = 0;
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / double(n));
}

// The destructor also runs when an ASSERT leaves the test early. It switches stderr on
// unconditionally, so the guard does not nest: an inner one would end the silence of the outer.
struct QuietLog {
    QuietLog() { log::SetStderrEnabled(false); }
    ~QuietLog() { log::SetStderrEnabled(true); }
};

struct FormatCase {
    const char* label;
    ClipFormat format;
    int channels;
    // For 16-bit formats one step is 1 / 32768, about 3e-5, so 1e-4 leaves room for rounding and
    // little else.
    double maxRms;   // lossy formats drift from the source
    int frameSlack;  // Ogg may pad the last packet
};

class ClipFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ClipFormats, RoundTripThroughMemory) {
    const FormatCase& c = GetParam();
    const int rate = 22050, frames = 11025;
    ClipRef src = MakeClip(Sine(frames, c.channels, rate), c.channels, rate, "src");
    ASSERT_TRUE(src);
    auto bytes = EncodeClip(*src, c.format);
    ASSERT_TRUE(bytes);
    ClipRef clip = DecodeClip(bytes->data(), bytes->size(), "m0");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "m0");
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), rate);
    EXPECT_NEAR(double(clip->frames()), frames, c.frameSlack);
    // 11025 frames at 22050 Hz last 0.5 s. A slack of 2048 frames allows about 0.093 s; with no
    // slack, 1e-9 still absorbs floating-point rounding.
    EXPECT_NEAR(clip->length(), 0.5, c.frameSlack / double(rate) + 1e-9);
    EXPECT_LT(RmsError(clip->samples(), src->samples()), c.maxRms);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ClipFormats,
    ::testing::Values(FormatCase{"WavMono", ClipFormat::Wav16, 1, 1e-4, 0},
                      FormatCase{"WavStereo", ClipFormat::Wav16, 2, 1e-4, 0},
                      FormatCase{"FlacStereo", ClipFormat::Flac, 2, 1e-4, 0},
                      FormatCase{"OggMono", ClipFormat::OggVorbis, 1, 0.05, 2048},
                      FormatCase{"OggStereo", ClipFormat::OggVorbis, 2, 0.05, 2048}),
    [](const auto& info) { return std::string(info.param.label); });

// Files written by libsndfile itself, read back by path.
TEST(AudioClip, LoadsFilesWrittenByLibsndfile) {
    struct Case {
        const char* ext;
        int format;
        double maxRms;  // < 0: only check that it is not silent (MP3 shifts by its delay)
        int frameSlack;
    } cases[] = {{"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1e-4, 0},
                 {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.05, 2048},
                 {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, -1, 4096}};
    const int rate = 44100, frames = 8820;
    std::vector<float> src = Sine(frames, 1, rate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        SF_INFO info{};
        info.channels = 1;
        info.samplerate = rate;
        info.format = c.format;
        // Which formats can be written depends on how libsndfile was built, so an unsupported one
        // is skipped instead of failing the test.
        if (!sf_format_check(&info)) {
            std::printf("libsndfile here cannot write .%s; skipped\n", c.ext);
            continue;
        }
        // The process id keeps test runs in parallel from overwriting one another's file. The stem
        // without its extension is also the name the loaded clip must report.
        std::string stem = "fan_audio_" + std::to_string(::getpid()) + "_tone";
        auto path = std::filesystem::temp_directory_path() / (stem + "." + c.ext);
        SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_TRUE(sf) << sf_strerror(nullptr);
        sf_writef_float(sf, src.data(), frames);
        // Closing completes the file on disk, so it has to come before the load.
        sf_close(sf);

        ClipRef clip = LoadClipFile(path.string());
        // Removed before the assertion, so that a failed load leaves no file behind.
        std::filesystem::remove(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), stem);
        EXPECT_EQ(clip->sampleRate(), rate);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_NEAR(double(clip->frames()), frames, c.frameSlack);
        if (c.maxRms >= 0) {
            EXPECT_LT(RmsError(clip->samples(), src), c.maxRms);
        } else {
            // Measured against zeros, the RMS error is the loudness of the clip itself. A sine of
            // amplitude 0.5 gives 0.5 / sqrt(2), about 0.35, well above 0.2.
            EXPECT_GT(RmsError(clip->samples(), std::vector<float>(src.size(), 0.0f)), 0.2);
        }
    }
}

TEST(AudioClip, BadDataFailsCleanly) {
    QuietLog quiet;
    ClipRef good = MakeClip(Sine(2000, 1, 8000), 1, 8000, "g");
    auto wav = EncodeClip(*good, ClipFormat::Wav16);
    auto ogg = EncodeClip(*good, ClipFormat::OggVorbis);
    ASSERT_TRUE(wav && ogg);
    std::vector<uint8_t> garbage(4096);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 131 + 7);
    // A plain PCM WAV header takes 44 bytes, so 30 stop inside it; 40 bytes of Ogg Vorbis likewise
    // end before the first page is complete.
    std::vector<uint8_t> wavHeaderOnly(wav->begin(), wav->begin() + 30);
    std::vector<uint8_t> oggHeaderOnly(ogg->begin(), ogg->begin() + 40);

    struct Case {
        const char* label;
        const std::vector<uint8_t>* bytes;
    } cases[] = {{"garbage", &garbage},
                 {"wav header cut", &wavHeaderOnly},
                 {"ogg header cut", &oggHeaderOnly}};
    for (const Case& c : cases)
        EXPECT_FALSE(DecodeClip(c.bytes->data(), c.bytes->size(), c.label)) << c.label;
    EXPECT_FALSE(DecodeClip(nullptr, 0, "empty"));
    EXPECT_FALSE(LoadClipFile("/nonexistent/dir/m0.ogg"));

    // Damage inside the stream: whatever decodes is kept, nothing crashes.
    std::vector<uint8_t> smashed = *ogg;
    for (size_t i = smashed.size() / 3; i < smashed.size() * 2 / 3; ++i) smashed[i] ^= 0x5A;
    ClipRef partial = DecodeClip(smashed.data(), smashed.size(), "smashed");
    // Null is accepted as well as a shortened clip; what fails is a clip without frames.
    if (partial) {
        EXPECT_GT(partial->frames(), 0);
    }
}

TEST(AudioClip, MakeClipRejectsBadShapes) {
    QuietLog quiet;
    struct Case {
        size_t samples;
        int channels, rate;
        bool ok;
    } cases[] = {{10, 1, 8000, true},  {10, 2, 8000, true}, {9, 2, 8000, false},
                 {12, 3, 8000, false}, {10, 1, 0, false},   {0, 1, 8000, false}};
    // 9 samples cannot be split over 2 channels, while 12 over 3 divide evenly and are still
    // refused for the channel count. The accepted stereo case holds 10 / 2 = 5 frames.
    for (const Case& c : cases) {
        ClipRef clip = MakeClip(std::vector<float>(c.samples, 0.1f), c.channels, c.rate, "x");
        EXPECT_EQ(bool(clip), c.ok) << c.samples << " samples, " << c.channels << " ch";
        if (clip) {
            EXPECT_EQ(clip->frames(), int64_t(c.samples) / c.channels);
        }
    }
}

}  // namespace
