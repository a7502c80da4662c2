#pragma once
// The music benchmarks' songs: the content packs' own 25 synthesized 13 s Ogg Vorbis clips at
// 16 kHz in a songs bundle, made once per program in a temporary folder, with a data folder
// and a preferences file beside it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/pack/PackFiles.h"
#include "content/pack/SongSynth.h"
#include "games/common/QuizSongs.h"

namespace benchsongs {

constexpr int kSongs = 25;

struct SongsBundle {
    std::filesystem::path dir;
    std::vector<std::string> names;
    SongsBundle() {
        char tmpl[] = "/tmp/bench-songs-XXXXXX";
        dir = mkdtemp(tmpl);
        std::vector<contentpack::BundleEntry> entries;
        const auto plans = contentpack::PlanSongs(3, 20201225, kSongs);
        const std::string lib = contentpack::SongLibText(plans);
        entries.push_back({"SongLIB", std::vector<uint8_t>(lib.begin(), lib.end()), true});
        for (int i = 0; i < kSongs; ++i) {
            names.push_back(plans[size_t(i)].title);
            entries.push_back(
                {SongClipName(i) + ".ogg", contentpack::BuildSongClip(plans[size_t(i)]), false});
        }
        contentpack::WriteBundle((dir / "songs").string(), entries);
    }
    ~SongsBundle() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path() const { return (dir / "songs").string(); }
};

inline const SongsBundle& Songs() {
    static const SongsBundle songs;
    return songs;
}

}  // namespace benchsongs
