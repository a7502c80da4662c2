#pragma once
// The music benchmarks' songs: the content packs' own 25 synthesized 13 s Ogg Vorbis clips at
// 16 kHz in a songs bundle, made once per program in a temporary folder, with a data folder
// and a preferences file beside it; and a music game started on them.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/pack/PackFiles.h"
#include "content/pack/SongSynth.h"
#include "core/MyContanst.h"
#include "core/MyVari.h"
#include "games/common/QuizSongs.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Log.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "shell/GlobalUIManager.h"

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

// Starts game `order` of `kind` on `app` with these songs, as a benchmark runs it: quiet log,
// the data folder and preferences beside the songs, a fixed seed and the kept overlay. Returns
// the game's controller once its scene start is done; from then on frames do not wait for the
// workers. Close the preferences at the end.
template <class Control>
Control& StartGame(eng::HeadlessApp& app, int kind, int order) {
    eng::log::SetStderrEnabled(false);
    const SongsBundle& songs = Songs();
    eng::SetDataFolder(songs.dir.string());
    eng::Preferences::Default().Open((songs.dir / "prefs.db").string());
    app.engine().random().Seed(7);
    eng::Object& overlay = app.engine().Instantiate(MakeGlobalUITemplate);
    app.engine().KeepAcrossScenes(overlay);
    overlay.get<GlobalUIManager>()->CallInit();
    MyVari::_PlayingGameType = kind;
    MyVari::_PlayingGameID = order;
    eng::BundleRef bundle = app.engine().service<eng::Bundles>().LoadFromFile(songs.path());
    app.Start(MyContanst::_SCN_PrefixGameSceneName[size_t(kind)] + std::to_string(order));
    auto* control = app.Find("Control")->get<Control>();
    control->_TakeSongs = [bundle, names = songs.names](eng::Engine&) {
        return QuizSongs{bundle.get(), names};
    };
    app.RunUntil([&] { return control->ready(); });
    // The measured frames: the next songs decode beside them, as in the game, not in a drain.
    app.waitForWorkers = false;
    return *control;
}

// The same for Art game `order`.
template <class Control>
Control& StartArtGame(eng::HeadlessApp& app, int order) {
    return StartGame<Control>(app, 1, order);
}

// Runs one frame and returns its milliseconds, keeping the slowest frame's in `slowestMs`.
inline double TimedFrame(eng::HeadlessApp& app, double& slowestMs) {
    const auto t0 = std::chrono::steady_clock::now();
    app.Frames(1);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    slowestMs = std::max(slowestMs, ms);
    return ms;
}

// Ends what StartGame began.
inline void StopArtGame() {
    eng::Preferences::Default().Close();
    eng::log::SetStderrEnabled(true);
}

}  // namespace benchsongs
