/*
 * Makes titles and sine tones and packs them. WriteSongsBundle lists the titles one per line in
 * SongLIB and adds a WAV entry for each in the same order, so a title's line and its clip's number
 * agree.
 */
#include "support/SongsBundle.h"

#include <cmath>

#include "content/pack/PackFiles.h"
#include "games/common/QuizSongs.h"
#include "platform/audio/AudioClip.h"

namespace testsongs {

std::vector<std::string> SongNames(int count) {
    static const char* const kNames[] = {
        "Moonlit Parade",  "Velvet Rain",    "Paper Hearts",   "Neon Orchard",    "Sugar Comet",
        "Slow Bloom",      "Starlit Letter", "Glass Garden",   "Honey Static",    "Silver Tide",
        "Cherry Signal",   "Lemon Skyline",  "Polar Kiss",     "Midnight Arcade", "Ribbon Road",
        "Coral Echo",      "Firefly Diary",  "Amber Window",   "Cloud Waltz",     "Indigo Run",
        "Peach Satellite", "Mint Horizon",   "Crystal Chorus", "Lucky Tempo",     "Violet Engine",
        "Summer Cipher",   "Tiny Thunder",   "Rose Frequency", "Echo Bouquet",    "Daydream Relay"};
    constexpr int kKnown = int(sizeof kNames / sizeof kNames[0]);
    std::vector<std::string> names;
    // Past the 30 known titles the index is added: song 30 is "Moonlit Parade 30" and song 61
    // "Velvet Rain 61".
    for (int i = 0; i < count; ++i)
        names.push_back(i < kKnown ? std::string(kNames[i])
                                   : std::string(kNames[i % kKnown]) + " " + std::to_string(i));
    return names;
}

bool WriteSongsBundle(const std::string& path, const std::vector<std::string>& names, bool damaged,
                      double addedSeconds) {
    std::vector<contentpack::BundleEntry> entries;
    std::string lib;
    for (const auto& n : names) lib += n + "\n";
    entries.push_back({"SongLIB", std::vector<uint8_t>(lib.begin(), lib.end()), true});
    for (size_t i = 0; i < names.size(); ++i) {
        // Song 2 without added time lasts 3.5 s, which is 28000 samples.
        const int frames = int((SongLength(int(i)) + addedSeconds) * kRate);
        std::vector<float> samples(static_cast<size_t>(frames));
        // The factor i + 2 gives neighbouring songs different tones: song 0 advances 0.1 radians a
        // sample, about 127 Hz.
        for (int f = 0; f < frames; ++f)
            samples[size_t(f)] = 0.2f * float(std::sin(f * 0.05 * double(i + 2)));
        auto clip = eng::MakeClip(std::move(samples), 1, kRate, SongClipName(int(i)));
        auto wav = clip ? eng::EncodeClip(*clip, eng::ClipFormat::Wav16) : std::nullopt;
        // Leaves before WriteBundle, so no bundle with a missing clip is written.
        if (!wav) return false;
        if (damaged) wav->assign(64, 0x5a);
        entries.push_back({SongClipName(int(i)) + ".wav", std::move(*wav), true});
    }
    return contentpack::WriteBundle(path, entries);
}

}  // namespace testsongs
