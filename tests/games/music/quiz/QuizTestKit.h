#pragma once
// What the music quiz tests share: a small songs bundle written into a temporary folder, and
// a quiz scene started on an engine that has the overlay, with that bundle as its songs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/pack/PackFiles.h"
#include "core/MyVari.h"
#include "games/music/quiz/GameMusicQuiz.h"
#include "games/common/GroupContent.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Bundle.h"
#include "shell/GlobalUIManager.h"

namespace quiztest {

// Song i lasts kBaseLength + i * kLengthStep seconds, so a clip's length tells which song it is.
constexpr double kBaseLength = 3.0, kLengthStep = 0.25;
constexpr int kRate = 8000;

inline std::vector<std::string> SongNames(int count) {
    static const char* const kNames[] = {"Moonlit Parade", "Velvet Rain", "Paper Hearts",
                                         "Neon Orchard",   "Sugar Comet", "Slow Bloom",
                                         "Starlit Letter", "Glass Garden"};
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(kNames[i % 8]);
    return names;
}

// "SongLIB" and the clips m0, m1, ... as short WAV tones (or, damaged, as bytes that are no
// audio at all).
inline bool WriteSongsBundle(const std::string& path, const std::vector<std::string>& names,
                             bool damaged = false) {
    std::vector<contentpack::BundleEntry> entries;
    std::string lib;
    for (const auto& n : names) lib += n + "\n";
    entries.push_back({"SongLIB", std::vector<uint8_t>(lib.begin(), lib.end()), true});
    for (size_t i = 0; i < names.size(); ++i) {
        const int frames = int((kBaseLength + kLengthStep * double(i)) * kRate);
        std::vector<float> samples(static_cast<size_t>(frames));
        for (int f = 0; f < frames; ++f)
            samples[size_t(f)] = 0.2f * float(std::sin(f * 0.05 * double(i + 2)));
        auto clip = eng::MakeClip(std::move(samples), 1, kRate, gamekit::SongClipName(int(i)));
        auto wav = clip ? eng::EncodeClip(*clip, eng::ClipFormat::Wav16) : std::nullopt;
        if (!wav) return false;
        if (damaged) wav->assign(64, 0x5a);
        entries.push_back({gamekit::SongClipName(int(i)) + ".wav", std::move(*wav), true});
    }
    return contentpack::WriteBundle(path, entries);
}

// Builds the overlay (kept across scenes) and loads the quiz scene with the given songs (none:
// the current group's, as in the game). Returns the controller; the scene-start task runs in
// the frames that follow.
inline GameMusicQuiz* StartQuiz(eng::Engine& engine, eng::BundleRef bundle,
                                std::vector<std::string> names) {
    MyVari::_PlayingGameType = 1;
    MyVari::_PlayingGameID = 0;
    if (!GlobalUIManager::Instance()) {
        eng::Object& overlay = engine.Instantiate(MakeGlobalUITemplate);
        engine.KeepAcrossScenes(overlay);
        overlay.get<GlobalUIManager>()->CallInit();
    }
    engine.LoadSceneNow("Game_Art_0");
    eng::Object* control = engine.Find("Control");
    GameMusicQuiz* quiz = control ? control->get<GameMusicQuiz>() : nullptr;
    if (quiz && bundle)
        quiz->_TakeContent = [bundle, names](eng::Engine&) {
            gamekit::GroupContent content;
            content.songs = bundle.get();
            content.songNames = names;
            return content;
        };
    return quiz;
}

}  // namespace quiztest
